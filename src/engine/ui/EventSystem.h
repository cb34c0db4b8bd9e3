#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Turns the pointers of engine::Input into events on the canvas, once per frame in its Update: the mouse's
// three buttons (pointers -1, -2, -3, which share one position and one hover) while no finger touches the
// screen, else every touch by its finger id. Each pointer keeps its own press, drag and hover state. The
// top-most graphic under a pointer decides its target: down goes to the first handler at or above it, up to
// the object that took the down, and a click (counting presses on the same object within 0.3 seconds) when
// the pointer is released over the click handler it was pressed on. Moving a pressed pointer beyond the drag
// threshold starts a drag on the first drag handler above the press; a drag that starts on another object
// than the press cancels the click, and a drag ends with a drop on the handler under the pointer. Enter and
// exit follow the object under each pointer. The selected object gets update-selected every frame, and
// submit and cancel from the return and escape keys. A pointer's raycast of a frame is skipped when neither
// it nor anything it depends on changed since its last one (Changes::count()).
class EventSystem : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    // The most recently enabled event system, or null.
    static EventSystem* current();

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void setPixelDragThreshold(int px) { pixelDragThreshold_ = px; }

    // Every raycaster's hits at the pointer's position, top-most first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // Whether the pointer is over a canvas graphic now: the mouse for a negative id, else the finger's touch
    // (false for a finger that does not touch the screen).
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeftId);
    // The left mouse button's data as the latest frame left it.
    const PointerEventData& pointer() const { return mouse_[0]->data; }
    // A pointer's data as the latest frame left it; null for a finger never seen.
    const PointerEventData* GetPointerData(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the current object, then selects the new one; refused (and logged) from inside a selection.
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return selecting_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct PointerState {
        PointerEventData data;
        std::vector<RaycastResult> hits;
        uint64_t hitsVersion = 0;
        glm::vec2 hitsPosition{0.0f};
        bool hitsValid = false;
        glm::vec2 lastPosition{0.0f};
        bool hasLastPosition = false;
        bool down = false;   // between its press and its release
        bool inUse = false;  // a finger on the screen
    };

    void ProcessMouse();
    void ProcessTouches();
    // The hits of the state at `position`, made again only when something changed.
    void Raycast(PointerState& state, glm::vec2 position);
    void Track(PointerState& state, glm::vec2 position);
    void ProcessPress(PointerState& state);
    void ProcessDrag(PointerState& state);
    void ProcessRelease(PointerState& state, bool allowClick);
    void HandleEnterExit(PointerEventData& data, GameObject* hovered);
    void DeselectIfSelectionChanged(GameObject* pressed);
    bool SendUpdateSelected();
    void SendSubmitAndCancel();
    PointerState& TouchState(int fingerId);
    PointerState* FindTouchState(int fingerId) const;

    int pixelDragThreshold_ = 10;
    std::unique_ptr<PointerState> mouse_[3];
    // By finger id; kept once seen, so a finger touching again allocates nothing.
    std::vector<std::unique_ptr<PointerState>> touches_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    // Scratch of the enter and exit pass, kept so that a warm frame allocates nothing.
    std::vector<GameObject*> oldChain_;
    std::vector<GameObject*> newChain_;
    std::vector<Ref<GameObject>> exits_;
    std::vector<Ref<GameObject>> enters_;
};

}  // namespace engine::ui
