#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/NotCopied.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class RectTransform;

// Spacing inside a rect's edges, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Places the active children of its rect (those with a rect transform that do not ignore layout), anchored
// to its top-left corner. It lays out again whenever its children change, its settings change or its own
// size changes (LayoutRebuilder); what it computes of its children is also the size it reports to a layout
// above it.
class LayoutGroup : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::LayoutGroup;

    ~LayoutGroup() override;

    const RectOffset& padding() const { return padding_; }
    void setPadding(const RectOffset& p) { Set(padding_, p); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) { Set(childAlignment_, a); }

    // The layout passes, in this order (LayoutRebuilder's calls).
    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    // What it reports to a layout above: computed by the input passes (flexible below 0: none).
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // The size its rect had when it was last laid out.
    glm::vec2 laidOutSize() const { return *laidOutSize_; }
    RectTransform* rectTransform() const;
    // Whether a group on the parent lays this one out too.
    bool isRootLayoutGroup() const;

protected:
    LayoutGroup();
    LayoutGroup(const LayoutGroup& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnTreeChanged() override { SetDirty(); }

    const std::vector<RectTransform*>& rectChildren() const { return *rectChildren_; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // The padding-side start of a block of `requiredSpaceWithoutPadding` aligned in the rect.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the top-left edge along the axis at `pos`; with a size, sets that too.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    void SetDirty() const;
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    friend class LayoutRebuilder;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    NotCopied<std::vector<RectTransform*>> rectChildren_;
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
    NotCopied<glm::vec2> laidOutSize_;
    NotCopied<size_t> trackSlot_;
};

}  // namespace engine::ui
