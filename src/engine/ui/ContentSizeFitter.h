#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine::ui {

// Sizes its own rect to the minimum or preferred size of what is on its object (a layout group, a text), per
// axis, keeping its anchors.
class ContentSizeFitter : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::LayoutSelfController;
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() { AddKind(kKind); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ContentSizeFitter>(*this); }

    FitMode horizontalFit() const { return fit_[0]; }
    void setHorizontalFit(FitMode m) { Set(0, m); }
    FitMode verticalFit() const { return fit_[1]; }
    void setVerticalFit(FitMode m) { Set(1, m); }

    void SetLayoutHorizontal() { FitAlongAxis(0); }
    void SetLayoutVertical() { FitAlongAxis(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Set(int axis, FitMode m) {
        if (fit_[axis] == m) return;
        fit_[axis] = m;
        SetDirty();
    }
    void FitAlongAxis(int axis);
    void SetDirty() const;

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
