#include "framework/BroadcastEvent.h"

#include <algorithm>

BroadcastEvent::Dict& BroadcastEvent::eventDict() {
    static Dict dict;
    return dict;
}

void BroadcastEvent::BroadcastEventItem::Handler(const Args& args) const {
    // Copying the pointer keeps this walk's list alive whatever the handlers register or remove.
    const std::shared_ptr<const List> list = handlers;
    if (!list) return;
    for (const BroadcastEventHandler& handler : *list) handler(args);
}

namespace {

using List = BroadcastEvent::BroadcastEventItem::List;

// The list a change may make in place: the one held, unless a dispatch is walking it (and so holds it too),
// which then keeps the list as it stood and the change goes into a copy. Every list is made here as a
// non-const one.
List* InPlace(const std::shared_ptr<const List>& handlers) {
    return handlers && handlers.use_count() == 1 ? const_cast<List*>(handlers.get()) : nullptr;
}

bool Gone(const BroadcastEventHandler& handler) {
    return !handler.IsAlive();
}

}  // namespace

void BroadcastEvent::Register(std::string_view eventName, const BroadcastEventHandler& handler) {
    if (eventName.empty() || handler.IsNull()) return;
    Dict& dict = eventDict();
    auto it = dict.find(eventName);
    if (it == dict.end()) it = dict.emplace(std::string(eventName), BroadcastEventItem{}).first;
    std::shared_ptr<const List>& handlers = it->second.handlers;
    // Handlers whose object is gone are dropped on the way.
    if (List* list = InPlace(handlers)) {
        std::erase_if(*list, Gone);
        list->push_back(handler);
        return;
    }
    auto next = std::make_shared<List>();
    if (handlers) {
        next->reserve(handlers->size() + 1);
        for (const auto& h : *handlers) {
            if (h.IsAlive()) next->push_back(h);
        }
    }
    next->push_back(handler);
    handlers = std::move(next);
}

void BroadcastEvent::Unregister(std::string_view eventName, const BroadcastEventHandler& handler) {
    if (eventName.empty()) return;
    Dict& dict = eventDict();
    auto it = dict.find(eventName);
    if (it == dict.end() || !it->second.handlers) return;
    std::shared_ptr<const List>& handlers = it->second.handlers;
    const auto& current = *handlers;
    auto last = std::find(current.rbegin(), current.rend(), handler);
    if (last == current.rend()) return;
    const auto removed = std::next(last).base();
    // An emptied list stays, with its room, for the next handler of the name.
    if (List* list = InPlace(handlers)) {
        list->erase(list->begin() + (removed - current.begin()));
        return;
    }
    auto next = std::make_shared<List>();
    next->reserve(current.size() - 1);
    for (auto h = current.begin(); h != current.end(); ++h) {
        if (h != removed) next->push_back(*h);
    }
    handlers = std::move(next);
}

void BroadcastEvent::Dispatch(std::string_view eventName, const Args& args) {
    if (eventName.empty()) return;
    Dict& dict = eventDict();
    auto it = dict.find(eventName);
    if (it == dict.end()) return;
    it->second.Handler(args);
}

void BroadcastEvent::Clear() {
    Dict old;
    old.swap(eventDict());
}

size_t BroadcastEvent::HandlerCount(std::string_view eventName) {
    const Dict& dict = eventDict();
    auto it = dict.find(eventName);
    if (it == dict.end() || !it->second.handlers) return 0;
    return it->second.handlers->size();
}
