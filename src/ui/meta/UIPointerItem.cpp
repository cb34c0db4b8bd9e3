/*
 * Keeps an arrow near the edge of the canvas, turned towards a target in the world, and moves the
 * camera to that target on a click. OnPrevShow places the arrow once, then the ticker calls OnTick
 * from OnShow until OnHide. Each tick projects the target to the screen, converts it to canvas
 * coordinates, finds the edge point in that direction and turns the arrow there. If the camera,
 * target or canvas is gone, the arrow stays as it was.
 */
#include "ui/meta/UIPointerItem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/Ticker.h"
#include "scene/CameraManager.h"
#include "ui/framework/UIManager.h"

namespace {
// Positive degrees turn counterclockwise.
glm::quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}
}  // namespace

void UIPointerItem::OnInit() {
    m_Btn = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("btn"));
    m_Icon = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(Find("icon")));
    UIManager& ui = UIManager::Instance();
    engine::Transform* layer = ui.GetLayerRoot(UILayer::WorldView);
    // The cast gives null when the layer's root is no RectTransform, and OnTick then does nothing.
    m_Canvas = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(layer));
    m_UICamera = engine::Ref<engine::Camera>(ui.camera());
    m_Camera = engine::Ref<engine::Camera>(CameraManager::Instance().camera());
    engine::GameObject* go = instance();
    if (!go) return;
    engine::Transform& t = go->transform();
    t.SetParent(layer, false);
    t.setLocalPosition(glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation.
    t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.setLocalScale(glm::vec3(1.0f));
}

void UIPointerItem::OnAddEvent() {
    if (engine::ui::Button* button = m_Btn.get())
        button->onClick().AddListener(this, &UIPointerItem::OnClickHandler);
}

void UIPointerItem::OnRemoveEvent() {
    if (engine::ui::Button* button = m_Btn.get())
        button->onClick().RemoveListener(this, &UIPointerItem::OnClickHandler);
}

// Placed before it is shown, so that it does not first appear at its resting place in the centre.
void UIPointerItem::OnPrevShow() {
    OnTick(0);
}

void UIPointerItem::OnShow() {
    Ticker::Add(shared_from_this());
}

void UIPointerItem::OnHide() {
    Ticker::Remove(this);
    if (engine::ui::RectTransform* self = rectTransform()) self->setAnchoredPosition(glm::vec2(0.0f));
}

void UIPointerItem::OnDestroy() {
    // Covers an item destroyed while still shown, without OnHide.
    Ticker::Remove(this);
}

void UIPointerItem::OnTick(uint32_t) {
    const engine::Camera* game = m_Camera.get();
    const engine::Transform* aim = target.get();
    const engine::ui::RectTransform* canvas = m_Canvas.get();
    engine::ui::RectTransform* self = rectTransform();
    if (!game || !aim || !canvas || !self) return;
    const glm::vec3 screen = game->WorldToScreenPoint(aim->position());
    // A target level with the camera can project to infinity or NaN, which must not reach the
    // layout.
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
    const auto local = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *canvas, glm::vec2(screen.x, screen.y), m_UICamera.get());
    if (!local) return;
    // Behind the camera the projection comes out mirrored through the centre.
    const glm::vec2 p = screen.z < 0.0f ? -*local : *local;
    // A target at the centre gives no direction: the arrow stays as it was.
    if (glm::length(p) < 1e-4f) return;

    const float h = canvas->rect().height * 0.5f;
    const float w = canvas->rect().width * 0.5f;
    if (h <= 0.0f || w <= 0.0f) return;
    // A target straight above or below gives an infinite slope, which falls into the first branch
    // below and puts x at 0.
    const float t = p.y / p.x;
    float x = 0.0f;
    float y = 0.0f;
    // Steeper than the canvas diagonal means the top or bottom edge, otherwise a side edge. On a
    // 1000 by 600 canvas the limit is 300 / 500 = 0.6. With an inset of 20, p = (100, 400) has
    // slope 4 and lands on (70, 280), while p = (800, 160) has slope 0.2 and lands on (480, 96).
    if (t > h / w || t <= -(h / w)) {
        y = p.y > 0.0f ? h - kInset : kInset - h;
        x = std::isfinite(t) ? y / t : 0.0f;
    } else {
        x = p.x > 0.0f ? w - kInset : kInset - w;
        y = x * t;
    }
    self->setAnchoredPosition(glm::vec2(x, y));

    const glm::vec2 toward = p - glm::vec2(x, y);
    const float length = glm::length(toward);
    // The angle is measured from straight down. The clamp is needed because rounding can push the
    // product just past 1, where acos gives NaN.
    const float a = length > 0.0f ? glm::degrees(std::acos(std::clamp(
                                        glm::dot(toward / length, glm::vec2(0.0f, -1.0f)), -1.0f, 1.0f)))
                                  : 0.0f;
    // acos has no sign, so the side decides it. For p = (800, 160) and the arrow at (480, 96) the
    // angle is about 101 degrees, positive as the target lies to the right.
    const float turn = p.x < x ? -a : a;
    self->setLocalRotation(AboutZ(turn));
    // Turned back by the same angle, so the icon inside the arrow stays upright.
    if (engine::ui::RectTransform* icon = m_Icon.get()) icon->setLocalRotation(AboutZ(-turn));
}

void UIPointerItem::OnClickHandler() {
    if (const engine::Transform* aim = target.get()) CameraManager::Instance().setLocation(aim->position());
}
