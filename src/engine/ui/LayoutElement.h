#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine::ui {

// Overrides the sizes a layout group reads of its object (values below 0 are unset), or takes the object out
// of its group's layout. It ranks above what the object's graphics and groups say.
class LayoutElement : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::LayoutElement;

    LayoutElement() { AddKind(kKind); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }

    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool v) { Set(ignoreLayout_, v); }
    float minWidth() const { return min_[0]; }
    float minHeight() const { return min_[1]; }
    float preferredWidth() const { return preferred_[0]; }
    float preferredHeight() const { return preferred_[1]; }
    float flexibleWidth() const { return flexible_[0]; }
    float flexibleHeight() const { return flexible_[1]; }
    void setMinWidth(float v) { Set(min_[0], v); }
    void setMinHeight(float v) { Set(min_[1], v); }
    void setPreferredWidth(float v) { Set(preferred_[0], v); }
    void setPreferredHeight(float v) { Set(preferred_[1], v); }
    void setFlexibleWidth(float v) { Set(flexible_[0], v); }
    void setFlexibleHeight(float v) { Set(flexible_[1], v); }
    float min(int axis) const { return min_[axis]; }
    float preferred(int axis) const { return preferred_[axis]; }
    float flexible(int axis) const { return flexible_[axis]; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout_ = false;
    float min_[2] = {-1.0f, -1.0f};
    float preferred_[2] = {-1.0f, -1.0f};
    float flexible_[2] = {-1.0f, -1.0f};
};

}  // namespace engine::ui
