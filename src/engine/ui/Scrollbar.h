#pragma once

#include <memory>

#include "engine/NotCopied.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A handle sliding along a track: `value` (0 to 1) is where it stands and `size` (0 to 1) how much of the
// track it covers. Dragging the handle moves it with the pointer; pressing the track outside it jumps there.
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using ScrollEvent = UIEvent<float>;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Scrollbar>(*this); }
    void RemapReferences(const CloneMap& copies) override;

    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void setSize(float v);
    int numberOfSteps() const { return numberOfSteps_; }
    void setNumberOfSteps(int n);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* rt);
    ScrollEvent& onValueChanged() { return *onValueChanged_; }
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    // The value that puts the handle's centre (less the grab offset) under the pointer.
    void UpdateDrag(const PointerEventData& data);
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    glm::vec2 offset_{0.0f};
    Ref<RectTransform> handleRect_;
    NotCopied<ScrollEvent> onValueChanged_;
};

}  // namespace engine::ui
