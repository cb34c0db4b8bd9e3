#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/Changes.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera looking along its transform's forward (+z) axis. Nothing is drawn; the projection maths are real:
// viewport (0..1 over the camera's viewport rect), screen (pixels of that rect) and world points convert both
// ways, and a screen or viewport point gives a ray. A point's z in viewport and screen coordinates is its
// distance in front of the camera along the forward axis.
// How a camera starts its picture: sky, the background colour, depth only, or nothing.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void setFieldOfView(float degrees) {
        fieldOfView_ = degrees;
        Changes::Changed();
    }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) {
        near_ = d;
        Changes::Changed();
    }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) {
        far_ = d;
        Changes::Changed();
    }
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool value) {
        orthographic_ = value;
        Changes::Changed();
    }
    float orthographicSize() const { return orthographicSize_; }  // half the visible height
    void setOrthographicSize(float size) {
        orthographicSize_ = size;
        Changes::Changed();
    }
    float depth() const { return depth_; }
    void setDepth(float depth) {
        depth_ = depth;
        Changes::Changed();
    }
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) {
        cullingMask_ = mask;
        Changes::Changed();
    }
    // Taken as given: channels are not limited to 0..1.
    const glm::vec4& backgroundColor() const { return background_; }
    void setBackgroundColor(const glm::vec4& color) { background_ = color; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // Where the camera draws instead of the screen; null for the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> texture) {
        target_ = std::move(texture);
        Changes::Changed();
    }

    // Draws one picture now, outside the frame; nothing is drawn here, the count is kept.
    void Render() { ++renderCount_; }
    int renderCount() const { return renderCount_; }

    // The normalised viewport rect on the screen.
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& r) {
        rect_ = r;
        Changes::Changed();
    }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height: the pixel rect's, unless set explicitly.
    float aspect() const;
    void setAspect(float aspect) {
        aspect_ = aspect;
        Changes::Changed();
    }
    void ResetAspect() {
        aspect_ = 0.0f;
        Changes::Changed();
    }

    // Right-handed view matrix looking down -z, and the matching clip projection.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    glm::vec4 background_{0.192f, 0.302f, 0.475f, 0.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    std::shared_ptr<RenderTexture> target_;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float aspect_ = 0.0f;
    int renderCount_ = 0;
};

}  // namespace engine
