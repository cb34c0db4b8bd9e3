/*
 * Resolves icon paths to sprites and puts them into images or materials, switches graphics between
 * grey and normal, and maps world points to the UI camera. SetIcon and SetMaterialTexture both go
 * through LoadIcon, and SetGray takes its material from grayMaterial. The two materials live in
 * one function-local static, filled on first use and cleared by Reset.
 */
#include "ui/framework/UIUtil.h"

#include "engine/Camera.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "scene/CameraManager.h"
#include "ui/framework/UIManager.h"

namespace {
struct Materials {
    std::shared_ptr<engine::Material> gray;
    std::shared_ptr<engine::Material> miniMap;
    // Set before the load is tried, so a material that failed to load stays null and is not looked
    // for again until Reset.
    bool grayLoaded = false;
    bool miniMapLoaded = false;
};
Materials& State() {
    static Materials m;
    return m;
}

// A picture asset as a sprite: a sprite as it is, a whole texture as a sprite covering it.
std::shared_ptr<engine::Sprite> AsSprite(const std::shared_ptr<engine::Asset>& asset) {
    // A null asset comes through both casts as null and ends as no sprite.
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset)) return sprite;
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(asset);
    if (!texture) return nullptr;
    const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
    return engine::Sprite::Create(texture, whole, glm::vec2(0.0f), texture->name());
}
}  // namespace

std::shared_ptr<engine::Sprite> UIUtil::LoadIcon(const std::string& iconPath) {
    std::string assetName = iconPath + ".texture";
    std::string spriteName;
    if (!AssetManager::GetAssetData(AssetManager::MapName(assetName))) {
        spriteName = Util::GetPathName(iconPath);
        assetName = Util::GetParentPath(iconPath) + ".texture";
    }
    std::shared_ptr<engine::Sprite> sprite;
    // The callback writes to locals by reference, which relies on it running before LoadAssetSync
    // returns. A missing asset, or one that is neither sprite nor texture, leaves sprite null.
    AssetManager::LoadAssetSync(assetName, [&](const std::shared_ptr<AssetInfo>& info) {
        if (info) sprite = AsSprite(info->GetBundleObject<engine::Asset>(spriteName));
    });
    return sprite;
}

void UIUtil::SetIcon(engine::ui::Image* image, const std::string& iconPath) {
    if (!image) return;
    // An empty path clears the picture, but a path that fails to load leaves the old one in place.
    if (iconPath.empty()) {
        image->setSprite(nullptr);
        return;
    }
    if (auto sprite = LoadIcon(iconPath)) image->setSprite(std::move(sprite));
}

void UIUtil::SetMaterialTexture(engine::Material* material, const std::string& iconPath) {
    if (!material) return;
    if (iconPath.empty()) {
        material->setMainTexture(nullptr);
        return;
    }
    auto sprite = LoadIcon(iconPath);
    if (!sprite || !sprite->texture()) return;
    const auto& texture = sprite->texture();
    const engine::Rect r = sprite->textureRect();
    if (static_cast<int>(r.width) == texture->width()) {
        material->setMainTexture(texture);
        return;
    }
    // One sprite of an atlas: copy its pixels into a texture of its own (rows from the top in both).
    engine::Image pixels;
    pixels.width = static_cast<int>(r.width);
    pixels.height = static_cast<int>(r.height);
    // Zero-filled, so a pixel whose source falls outside the texture and is skipped below stays
    // transparent.
    pixels.rgba.assign(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4, 0);
    // The rect's y counts from the bottom, the pixel rows from the top. For a texture 256 high and
    // a sprite at y 32 that is 64 high, top is 256 - 32 - 64 = 160, so rows 160 to 223 are read.
    const int top = texture->height() - static_cast<int>(r.y) - pixels.height;
    for (int row = 0; row < pixels.height; ++row) {
        for (int col = 0; col < pixels.width; ++col) {
            const int sx = static_cast<int>(r.x) + col;
            const int sy = top + row;
            if (sx < 0 || sy < 0 || sx >= texture->width() || sy >= texture->height()) continue;
            const size_t from =
                (static_cast<size_t>(sy) * static_cast<size_t>(texture->width()) + static_cast<size_t>(sx)) *
                4;
            // Four bytes per pixel: in a copy 16 wide, row 2 and column 1 start at (2 * 16 + 1) *
            // 4 = 132.
            const size_t to =
                (static_cast<size_t>(row) * static_cast<size_t>(pixels.width) + static_cast<size_t>(col)) * 4;
            for (size_t c = 0; c < 4; ++c) pixels.rgba[to + c] = texture->pixels()[from + c];
        }
    }
    material->setMainTexture(std::make_shared<engine::Texture2D>(sprite->name(), std::move(pixels)));
}

void UIUtil::SetGray(engine::GameObject* go, bool isGray) {
    if (!go) return;
    for (engine::ui::Graphic* g : go->GetComponentsInChildren<engine::ui::Graphic>(true)) SetGray(g, isGray);
}

void UIUtil::SetGray(engine::ui::Graphic* graphic, bool isGray) {
    if (!graphic) return;
    // Text is a Graphic too, so it has to be caught before the material is touched. Its former
    // colour is not kept: ungreying writes opaque white.
    if (dynamic_cast<engine::ui::Text*>(graphic)) {
        graphic->setColor(isGray ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f));
        return;
    }
    graphic->setMaterial(isGray ? grayMaterial() : nullptr);
}

void UIUtil::SetSprite(engine::ui::Image* image, const std::shared_ptr<engine::Texture2D>& texture) {
    if (!image || !texture) return;
    const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
    image->setSprite(engine::Sprite::Create(texture, whole, glm::vec2(0.0f), texture->name()));
}

glm::vec2 UIUtil::GetWorldPositionToUICameraPosition(glm::vec2 worldPosition) {
    engine::Camera* main = CameraManager::Instance().camera();
    engine::Camera* ui = UIManager::Instance().camera();
    // Without both cameras the point comes back unconverted.
    if (!main || !ui) return worldPosition;
    const glm::vec3 viewport = main->WorldToViewportPoint({worldPosition.x, worldPosition.y, 0.0f});
    // The viewport point is passed on whole, z included; z is dropped only from the result.
    const glm::vec3 world = ui->ViewportToWorldPoint(viewport);
    return {world.x, world.y};
}

// The reference is to the static's own field, so after Reset it reads null until the next call
// loads again.
const std::shared_ptr<engine::Material>& UIUtil::grayMaterial() {
    Materials& m = State();
    if (!m.grayLoaded) {
        m.grayLoaded = true;
        m.gray = engine::Resources::Load<engine::Material>("Materials/UIGrey");
    }
    return m.gray;
}

const std::shared_ptr<engine::Material>& UIUtil::MiniMapMaterial() {
    Materials& m = State();
    if (!m.miniMapLoaded) {
        m.miniMapLoaded = true;
        m.miniMap = engine::Resources::Load<engine::Material>("Materials/minimap");
    }
    return m.miniMap;
}

void UIUtil::Reset() {
    State() = Materials{};
}
