#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Canvas;

// Finds the graphics of its canvas under a pointer. Only the graphics whose nearest canvas is this object's
// canvas are tested, so a nested canvas needs a raycaster of its own.
class GraphicRaycaster : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GraphicRaycaster>(); }

    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void setIgnoreReversedGraphics(bool v) { ignoreReversedGraphics_ = v; }

    Canvas* canvas() const;
    Camera* eventCamera() const;
    // Appends the hits at the pointer's position (unsorted).
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results);

    static const std::vector<GraphicRaycaster*>& allRaycasters();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ignoreReversedGraphics_ = true;
};

}  // namespace engine::ui
