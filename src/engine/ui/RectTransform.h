#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/NotCopied.h"
#include "engine/Rect.h"
#include "engine/Transform.h"

namespace engine::ui {

// A transform with a rectangle laid out against its parent's rectangle. The anchors are fractions of the
// parent rect; the pivot a fraction of this rect; sizeDelta what the rect adds to the anchors' span; the
// anchored position the pivot's offset from the anchors' reference point. The local position stays the
// truth of where the object is, as for any transform; the anchored position is read and written through it.
// Changing a rect keeps the anchored positions of this object and of every rect below it, as a layout would.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    static constexpr ComponentKind kKind = ComponentKind::RectTransform;

    RectTransform() { AddKind(kKind); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

    glm::vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(glm::vec2 v);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(glm::vec2 v);
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 v);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 v);

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 v);
    glm::vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(const glm::vec3& v);

    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    glm::vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    void setOffsetMin(glm::vec2 v);
    glm::vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    void setOffsetMax(glm::vec2 v);

    // The rectangle in this object's local space (the pivot at the origin); kept until it or a rect above it
    // changes.
    Rect rect() const;
    // The rectangle this one is laid out in: the parent's, or an empty one at the origin.
    Rect parentRect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one edge of its parent along that edge's axis, `inset` in from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners clockwise from the lower left: lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // An anchored position for a rect made before its parent is known (a layout node): applied now, against
    // no parent, and again once when it is first given a parent.
    void SetAnchoredPositionOnParenting(glm::vec2 v);

protected:
    void OnTransformParentChanged() override;

private:
    glm::vec2 AnchorReference() const;
    // Runs a change of this rect while keeping the anchored positions of this rect and all rects below it.
    template <class Change>
    void KeepingAnchoredPositions(Change&& change);

    // Set for a layout node made before its parent; a copy is placed where it is copied to.
    struct PendingAnchor {
        bool set = false;
        glm::vec2 position{0.0f};
    };

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    NotCopied<PendingAnchor> pending_;
    mutable Rect rect_;
};

}  // namespace engine::ui
