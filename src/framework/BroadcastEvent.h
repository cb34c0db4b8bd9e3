#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Args.h"
#include "framework/BroadcastEventHandler.h"

// The global named-event bus. Handlers run synchronously in registration order on the list as it stood
// when the dispatch started; a handler registered twice runs twice. Main thread only.
class BroadcastEvent {
public:
    BroadcastEvent() = delete;

    // The handlers of one name. A change while a dispatch walks the list replaces it with a changed copy, so
    // a walk that has started keeps its own list; any other change is made in place.
    class BroadcastEventItem {
    public:
        using List = std::vector<BroadcastEventHandler>;
        std::shared_ptr<const List> handlers;

        void Handler(const Args& args) const;
    };

    static void Register(std::string_view eventName, const BroadcastEventHandler& handler);
    static void Unregister(std::string_view eventName, const BroadcastEventHandler& handler);
    static void Dispatch(std::string_view eventName, const Args& args = Args());
    static void Clear();

    // Registered handlers of a name, duplicates counted.
    static size_t HandlerCount(std::string_view eventName);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Dict = std::unordered_map<std::string, BroadcastEventItem, NameHash, std::equal_to<>>;
    static Dict& eventDict();
};
