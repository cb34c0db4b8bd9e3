#pragma once

#include <memory>

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in cells of one size, filled along the start axis from the start corner, wrapping at the rect's
// edge or at a fixed number of columns or rows; the block of cells is aligned in the rect.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayoutGroup>(*this); }

    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c) { Set(startCorner_, c); }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a) { Set(startAxis_, a); }
    glm::vec2 cellSize() const { return cellSize_; }
    void setCellSize(glm::vec2 v) { Set(cellSize_, v); }
    glm::vec2 spacing() const { return spacing_; }
    void setSpacing(glm::vec2 v) { Set(spacing_, v); }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) { Set(constraint_, c); }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) { Set(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f, 0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine::ui
