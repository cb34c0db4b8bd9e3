#pragma once

#include <memory>
#include <vector>

#include "engine/Changes.h"
#include "engine/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Canvas;
class Graphic;

// Finds the graphics of its canvas under a pointer. Only the graphics whose nearest canvas is this object's
// canvas are tested, so a nested canvas needs a raycaster of its own. The graphics come from the root
// canvas's kept lists (CanvasGraphics), and the pointer's ray is made once per raycast.
class GraphicRaycaster : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::GraphicRaycaster;

    GraphicRaycaster() { AddKind(kKind); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GraphicRaycaster>(*this); }

    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void setIgnoreReversedGraphics(bool v) {
        ignoreReversedGraphics_ = v;
        Changes::Changed();
    }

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
