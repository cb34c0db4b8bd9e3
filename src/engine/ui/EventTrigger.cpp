#include "engine/ui/EventTrigger.h"

namespace engine::ui {

EventTrigger::TriggerEvent& EventTrigger::EntryFor(EventTriggerType id) {
    for (auto& e : *triggers_)
        if (e->eventID == id) return e->callback;
    auto entry = std::make_unique<Entry>();
    entry->eventID = id;
    triggers_->push_back(std::move(entry));
    return triggers_->back()->callback;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& data) {
    // A callback may add entries: walk by index, the entries themselves stay put.
    for (size_t i = 0; i < triggers_->size(); ++i) {
        Entry& e = *(*triggers_)[i];
        if (e.eventID == id && e.callback.GetListenerCount() > 0) e.callback.Invoke(data);
    }
}

}  // namespace engine::ui
