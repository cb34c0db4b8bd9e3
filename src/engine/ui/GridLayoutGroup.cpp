/*
 * Lays children out in equal cells, in four passes. The two input passes turn the child count into
 * columns and rows and report the sizes these need. The horizontal layout pass then sizes the
 * children, and the vertical one works out the grid again from the actual rect and places them on
 * both axes. A flexible grid reads the rect's width when counting rows, so the width must be
 * settled before the vertical passes run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Rounds up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows. The sum is made in size_t because
// `per` can be INT_MAX, which would overflow an int.
int CeilDiv(size_t count, int per) {
    return per <= 0 ? 0 : static_cast<int>((count + static_cast<size_t>(per) - 1) / static_cast<size_t>(per));
}

// Cells that fit along a span: at least one, and any number when a cell takes no room.
int CellsThatFit(float span, float padding, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return INT_MAX;
    // A row of n cells has n - 1 gaps, so one spacing is added to the span before dividing. A span
    // of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3; the 0.001 keeps such an exact
    // fit from rounding down to 2.
    const float fit = std::floor((span - padding + spacing + 0.001f) / (cell + spacing));
    // A tiny cell in a huge span fits more times than an int counts (and a NaN not at all).
    if (!(fit >= 1.0f)) return 1;
    return fit >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fit);
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const size_t count = rectChildren().size();
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        // A flexible grid asks for a roughly square block: 10 children prefer 4 columns, though
        // one is enough as the minimum.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    }
    const float pad = static_cast<float>(padding().horizontal());
    // Every column is counted with a spacing and the last one is taken off again: 3 columns of 100
    // with spacing 10 need 330 - 10 = 320 plus the padding.
    SetLayoutInputForAxis(
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const size_t count = rectChildren().size();
    int minRows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0.0f;
        minRows = CeilDiv(
            count, CellsThatFit(width, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x));
    }
    const float space = static_cast<float>(padding().vertical()) +
                        (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    // The sizes go with the horizontal pass; both positions with the vertical one, once every size is known.
    if (axis == 0) {
        // With both anchors on the top left corner, the size delta is the child's whole size.
        for (RectTransform* child : children) {
            child->setAnchorMin({0.0f, 1.0f});
            child->setAnchorMax({0.0f, 1.0f});
            child->setSizeDelta(cellSize_);
        }
        return;
    }
    const RectTransform* rt = rectTransform();
    // An empty list must stop here, since the clamps below need an upper bound of at least 1.
    if (!rt || children.empty()) return;
    const glm::vec2 size = rt->rect().size();
    const int count = static_cast<int>(children.size());
    int cellsX = 1;
    int cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = CeilDiv(children.size(), cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(children.size(), cellsY);
    } else {
        cellsX = CellsThatFit(size.x, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
        cellsY = CellsThatFit(size.y, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
    }
    // The corner's low bit means right and its high bit means lower, so LowerRight (3) gives 1 and
    // 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (startAxis_ == Axis::Horizontal) {
        // Wrapping uses the full cell count, but the block to align covers only the cells in use.
        // With room for 4 by 3 cells, 5 children wrap after 4 and the block is 4 by 2.
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(children.size(), perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(children.size(), perMainAxis));
    }
    const glm::vec2 required(
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x = startAxis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // A right or lower start corner mirrors the index within the block: in 4 columns, column 0
        // becomes 3.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

}  // namespace engine::ui
