#pragma once

#include <functional>
#include <memory>

#include "ui/framework/UIItemBaseScript.h"

// An item cell whose press and release are handed to whoever filled it last; a cell without handlers does
// nothing on a press.
class UIStoreItemScript : public UIItemBaseScript {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<UIStoreItemScript>();
    }

    std::function<void(engine::ui::PointerEventData&)> onDown;
    std::function<void()> onUp;

    void OnDown(engine::ui::PointerEventData& data) override {
        if (onDown) onDown(data);
    }
    void OnUp() override {
        if (onUp) onUp();
    }
};
