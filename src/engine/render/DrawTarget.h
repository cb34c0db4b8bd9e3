#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Draws the renderers under a target, on the layers of a mask, into a texture of its own (what a projector
// then throws as a shadow). Kept as data: the list of drawing commands is only counted when rebuilt.
class DrawTarget : public Component {
public:
    DrawTarget() = default;
    // A copy draws nothing until it is given its own target.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DrawTarget>(); }

    Ref<Transform> target;
    int layerMask = 0;
    std::shared_ptr<Material> material;
    int blurLevel = 1;
    int textureWidth = 256;
    int textureHeight = 256;

    // The size or blur changed since the texture was made.
    void SetTextureSettingsChanged() { textureSettingsChanged_ = true; }
    bool textureSettingsChanged() const { return textureSettingsChanged_; }
    // The commands are rebuilt before the next draw.
    void SetCommandBufferDirty() { commandBufferDirty_ = true; }
    bool commandBufferDirty() const { return commandBufferDirty_; }
    // Rebuilds the commands now (the target's renderers changed).
    void UpdateCommandBuffer() {
        commandBufferDirty_ = false;
        ++rebuilds_;
    }
    int rebuilds() const { return rebuilds_; }
    // The texture drawn into, made at the current size when missing or out of date.
    const std::shared_ptr<RenderTexture>& texture() {
        if (!texture_ || textureSettingsChanged_) {
            texture_ = std::make_shared<RenderTexture>(textureWidth, textureHeight, 0, "DrawTarget");
            textureSettingsChanged_ = false;
        }
        return texture_;
    }

protected:
    void LateUpdate() override {
        if (commandBufferDirty_) UpdateCommandBuffer();
    }

private:
    std::shared_ptr<RenderTexture> texture_;
    bool textureSettingsChanged_ = false;
    bool commandBufferDirty_ = false;
    int rebuilds_ = 0;
};

}  // namespace engine
