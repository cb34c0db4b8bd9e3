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

void BroadcastEvent::Register(std::string_view eventName, const BroadcastEventHandler& handler) {
    if (eventName.empty() || handler.IsNull()) return;
    Dict& dict = eventDict();
    auto it = dict.find(eventName);
    if (it == dict.end()) it = dict.emplace(std::string(eventName), BroadcastEventItem{}).first;
    auto next = std::make_shared<BroadcastEventItem::List>();
    if (it->second.handlers) {
        next->reserve(it->second.handlers->size() + 1);
        // Drop handlers whose object is gone while the list is being copied anyway.
        for (const auto& h : *it->second.handlers) {
            if (h.IsAlive()) next->push_back(h);
        }
    }
    next->push_back(handler);
    it->second.handlers = std::move(next);
}

void BroadcastEvent::Unregister(std::string_view eventName, const BroadcastEventHandler& handler) {
    if (eventName.empty()) return;
    Dict& dict = eventDict();
    auto it = dict.find(eventName);
    if (it == dict.end() || !it->second.handlers) return;
    const auto& current = *it->second.handlers;
    auto last = std::find(current.rbegin(), current.rend(), handler);
    if (last == current.rend()) return;
    auto next = std::make_shared<BroadcastEventItem::List>();
    next->reserve(current.size() - 1);
    const auto removed = std::next(last).base();
    for (auto h = current.begin(); h != current.end(); ++h) {
        if (h != removed) next->push_back(*h);
    }
    it->second.handlers = next->empty() ? nullptr : std::move(next);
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
