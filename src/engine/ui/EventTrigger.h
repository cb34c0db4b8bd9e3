/*
 * Lets code listen to an object's events by adding callbacks instead of writing a component class.
 * Each handler override passes its data to Execute under its own kind, and Execute invokes the
 * matching entries in order. Because the class implements all these handler interfaces, its object
 * can be picked as the target of a press, click, drag or scroll even when no entry listens for it,
 * and the event then does not climb to a parent.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/NotCopied.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// Receives every event the event system sends to its object and runs the entries listening to that kind.
// Subclasses override the handlers to act on them directly.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    // Values are written out so that inserting or moving a kind does not renumber the others.
    // Entries are matched by this value alone, so no two kinds may share one.
    enum class EventTriggerType {
        PointerEnter = 0,
        PointerExit = 1,
        PointerDown = 2,
        PointerUp = 3,
        PointerClick = 4,
        Drag = 5,
        Drop = 6,
        Scroll = 7,
        UpdateSelected = 8,
        Select = 9,
        Deselect = 10,
        Move = 11,
        InitializePotentialDrag = 12,
        BeginDrag = 13,
        EndDrag = 14,
        Submit = 15,
        Cancel = 16,
    };
    using TriggerEvent = UIEvent<BaseEventData&>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    // The entries are held in NotCopied, so a clone does not take over the listeners of its
    // source.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EventTrigger>(*this); }

    // The entries, in the order they were added; the entry for a kind is added when missing.
    std::vector<std::unique_ptr<Entry>>& triggers() { return *triggers_; }
    // The reference stays valid while further entries are added, since the vector moves only
    // pointers; it ends when its entry is removed through triggers().
    TriggerEvent& EntryFor(EventTriggerType id);

    void OnPointerEnter(PointerEventData& data) override { Execute(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Execute(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Execute(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Execute(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Execute(EventTriggerType::PointerClick, data); }
    // Sent at the press, before any movement, so it can occur without a BeginDrag following.
    void OnInitializePotentialDrag(PointerEventData& data) override {
        Execute(EventTriggerType::InitializePotentialDrag, data);
    }
    void OnBeginDrag(PointerEventData& data) override { Execute(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Execute(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Execute(EventTriggerType::EndDrag, data); }
    // Arrives at the object under the pointer on release, not at the one being dragged.
    void OnDrop(PointerEventData& data) override { Execute(EventTriggerType::Drop, data); }
    void OnScroll(PointerEventData& data) override { Execute(EventTriggerType::Scroll, data); }
    // Comes every frame while the object is selected. A callback that marks the data as used keeps
    // submit and cancel from being sent in that frame.
    void OnUpdateSelected(BaseEventData& data) override { Execute(EventTriggerType::UpdateSelected, data); }
    void OnSelect(BaseEventData& data) override { Execute(EventTriggerType::Select, data); }
    void OnDeselect(BaseEventData& data) override { Execute(EventTriggerType::Deselect, data); }
    void OnSubmit(BaseEventData& data) override { Execute(EventTriggerType::Submit, data); }
    void OnCancel(BaseEventData& data) override { Execute(EventTriggerType::Cancel, data); }

private:
    // Listeners get the base type, so one that needs the pointer's position must cast to
    // PointerEventData, which is valid only for the pointer kinds. The size is read again at each
    // step, so a matching entry added by a callback runs in the same pass.
    void Execute(EventTriggerType id, BaseEventData& data);

    // Listeners belong to the code that added them.
    NotCopied<std::vector<std::unique_ptr<Entry>>> triggers_;
};

}  // namespace engine::ui
