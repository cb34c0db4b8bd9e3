/*
 * Merges mouse and touch into one pointer reading, the mouse taking precedence whenever button 0
 * is involved.
 */
#include "engine/input/PrimaryPointer.h"

#include "engine/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

PrimaryPointer PrimaryPointer::Read() {
    PrimaryPointer p;
    // Testing the release as well keeps the mouse as the pointer on the frame its button goes up.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || Input::GetMouseButton(0)) {
        p.present = true;
        p.down = Input::GetMouseButtonDown(0);
        p.up = Input::GetMouseButtonUp(0);
        p.position = Input::mousePosition();
        p.pointerId = ui::PointerEventData::kMouseLeftId;
        return p;
    }
    if (Input::touchCount() == 0) return p;
    const Touch touch = Input::GetTouch(0);
    p.present = true;
    p.down = touch.phase == TouchPhase::Began;
    p.canceled = touch.phase == TouchPhase::Canceled;
    // A cancelled touch also counts as up, which ends the press; Gestures::Run checks canceled to
    // withhold the tap.
    p.up = touch.phase == TouchPhase::Ended || p.canceled;
    p.position = touch.position;
    p.pointerId = touch.fingerId;
    return p;
}

}  // namespace engine
