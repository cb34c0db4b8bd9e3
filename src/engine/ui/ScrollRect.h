#pragma once

#include <memory>

#include "engine/NotCopied.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Scrollbar;

// Moves its content inside the viewport (its own rect when none is set) by dragging and the wheel. With
// Elastic the content may be pulled past its ends and springs back; with Clamped it stops at them. After a
// drag it keeps moving with its velocity, slowing by `decelerationRate` per second, when `inertia` is on.
// Movement is stepped in LateUpdate in unscaled time; `onValueChanged` reports the normalised position of
// every frame in which the content, the view or their sizes moved.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollRectEvent = UIEvent<glm::vec2>;

    ~ScrollRect() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollRect>(*this); }
    void RemapReferences(const CloneMap& copies) override;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* rt) { content_ = Ref<RectTransform>(rt); }
    RectTransform* viewport() const { return viewport_.get(); }
    void setViewport(RectTransform* rt) { viewport_ = Ref<RectTransform>(rt); }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void setInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float v) { decelerationRate_ = v; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float v) { scrollSensitivity_ = v; }
    glm::vec2 velocity() const { return velocity_; }
    void setVelocity(glm::vec2 v) { velocity_ = v; }
    Scrollbar* horizontalScrollbar() const { return scrollbars_.h.get(); }
    void setHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return scrollbars_.v.get(); }
    void setVerticalScrollbar(Scrollbar* s);
    ScrollRectEvent& onValueChanged() { return *onValueChanged_; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    glm::vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(glm::vec2 v);
    float horizontalNormalizedPosition();
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Scrollbars {
        Ref<Scrollbar> h;
        Ref<Scrollbar> v;
    };
    RectTransform* viewRect() const;
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(glm::vec2 offset);
    void UpdatePrevData();
    void OnScrollbarMoved(int axis, float value);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Scrollbars scrollbars_;
    NotCopied<ScrollRectEvent> onValueChanged_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStartLocalCursor_{0.0f};
    glm::vec2 contentStartPosition_{0.0f};
    Rect viewBounds_;
    Rect contentBounds_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    glm::vec2 prevPosition_{0.0f};
    bool hasPrev_ = false;
    // Scrollbar listeners this rect added, removed when it goes.
    uint64_t hListener_ = 0;
    uint64_t vListener_ = 0;
};

}  // namespace engine::ui
