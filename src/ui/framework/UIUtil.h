#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

// Icons into images and materials, and greying controls out. An icon path "a/b/c" names the texture asset
// "a/b/c.texture" when the asset list has it, else the sprite "c" of the atlas asset "a/b.texture"; icons
// load synchronously so a cell has its picture in the same frame.
class UIUtil {
public:
    UIUtil() = delete;

    static void SetIcon(engine::ui::Image* image, const std::string& iconPath);
    static void SetMaterialTexture(engine::Material* material, const std::string& iconPath);
    // Every graphic at or below the object, inactive ones included.
    static void SetGray(engine::GameObject* go, bool isGray);
    // Text turns grey or white by colour; any other graphic gets the grey material or its default one back.
    static void SetGray(engine::ui::Graphic* graphic, bool isGray);
    static void SetSprite(engine::ui::Image* image, const std::shared_ptr<engine::Texture2D>& texture);
    // The canvas-plane point under a world position: game camera to viewport, then UI camera back to world.
    static glm::vec2 GetWorldPositionToUICameraPosition(glm::vec2 worldPosition);

    // Loaded from the built-in resources on first use and kept for the run.
    static const std::shared_ptr<engine::Material>& grayMaterial();
    static const std::shared_ptr<engine::Material>& MiniMapMaterial();

    // The sprite an icon path names, or none.
    static std::shared_ptr<engine::Sprite> LoadIcon(const std::string& iconPath);

    // Tests: forget the loaded materials.
    static void Reset();
};
