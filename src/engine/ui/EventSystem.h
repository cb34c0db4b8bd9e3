#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Turns the pointer of engine::Input (button 0) into events on the canvas, once per frame in its Update:
// the top-most graphic under the pointer decides the target; down goes to the first handler at or above it,
// up to the object that took the down, and a click when the pointer is released over the same click handler
// it was pressed on. Moving a pressed pointer beyond the drag threshold starts a drag on the first drag
// handler above the press; a drag that starts on another object than the press cancels the click. Enter and
// exit follow the object under the pointer. The raycast of a frame is skipped when neither the pointer nor
// anything it depends on changed since the last one (Changes::count()): its hits still hold.
class EventSystem : public Component {
public:
    // The most recently enabled event system, or null.
    static EventSystem* current();

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void setPixelDragThreshold(int px) { pixelDragThreshold_ = px; }

    // Every raycaster's hits at the pointer's position, top-most first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // Whether the pointer was over a canvas graphic at the latest processed frame.
    bool IsPointerOverGameObject() const { return pointer_.pointerCurrentRaycast.isValid(); }
    const PointerEventData& pointer() const { return pointer_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessPress();
    void ProcessMove();
    void ProcessRelease();
    void HandleEnterExit(GameObject* hovered);

    PointerEventData pointer_;
    glm::vec2 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    int pixelDragThreshold_ = 10;
    // The latest raycast and what it was made at.
    std::vector<RaycastResult> hits_;
    glm::vec2 hitsPosition_{0.0f};
    uint64_t hitsVersion_ = 0;
    // Scratch of the enter and exit pass, kept so that a warm frame allocates nothing.
    std::vector<GameObject*> oldChain_;
    std::vector<GameObject*> newChain_;
    std::vector<Ref<GameObject>> exits_;
    std::vector<Ref<GameObject>> enters_;
};

}  // namespace engine::ui
