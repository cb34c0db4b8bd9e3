#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Canvas;
class Graphic;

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

    // A graphic of a root canvas's tree in draw order, with what its ancestors decide about it.
    struct CanvasGraphic {
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;  // its nearest enabled canvas
        int depth = 0;                   // draw order in the root canvas: later is on top
        bool groupsAllow = true;         // no canvas group at or above it blocks raycasts
    };
    // One walk of an active tree, so that raycasters sharing a root share the walk.
    static void CollectGraphics(const Transform& root, std::vector<CanvasGraphic>& out);
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results,
                 const std::vector<CanvasGraphic>& graphics);

    static const std::vector<GraphicRaycaster*>& allRaycasters();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ignoreReversedGraphics_ = true;
};

}  // namespace engine::ui
