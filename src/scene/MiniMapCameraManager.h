#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/render/RenderTexture.h"

// On the minimap camera: gives the camera a texture to draw into when it has none, and keeps that texture
// for the main play screen to show.
class MiniMapCameraManager : public engine::Component {
public:
    // The layout type "MiniMapCameraManager".
    static void RegisterType();
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<MiniMapCameraManager>();
    }

    const std::shared_ptr<engine::RenderTexture>& m_renderTexture() const { return m_RenderTexture; }

protected:
    void Start() override;

private:
    std::shared_ptr<engine::RenderTexture> m_RenderTexture;
};
