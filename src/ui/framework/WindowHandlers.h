#pragma once

#include <span>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "framework/Args.h"
#include "framework/BroadcastEvent.h"

// A window's fixed tables of bus listeners and button clicks, added in its OnAddEvent and removed in its
// OnRemoveEvent; a button missing from the layout is passed over.
template <class W>
struct WindowHandlers {
    struct Bus {
        const char* name;
        void (W::*handler)(const Args&);
    };
    struct Click {
        engine::Ref<engine::ui::Button> W::*button;
        void (W::*handler)();
    };

    static void Add(W& window, std::span<const Bus> buses, std::span<const Click> clicks) {
        for (const Bus& bus : buses) BroadcastEvent::Register(bus.name, {&window, bus.handler});
        for (const Click& click : clicks)
            if (engine::ui::Button* button = (window.*click.button).get())
                button->onClick().AddListener(&window, click.handler);
    }
    static void Remove(W& window, std::span<const Bus> buses, std::span<const Click> clicks) {
        for (const Bus& bus : buses) BroadcastEvent::Unregister(bus.name, {&window, bus.handler});
        for (const Click& click : clicks)
            if (engine::ui::Button* button = (window.*click.button).get())
                button->onClick().RemoveListener(&window, click.handler);
    }
};
