#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The inventory window: the player's bags with a role, container, station or gear panel. Kept when closed.
class UIInventory : public UIWindow {
public:
    explicit UIInventory(std::string path) : UIWindow(std::move(path)) {}
    UIWindowLife lifeMode() const override { return UIWindowLife::Always; }

protected:
    // The open container and the selection end with the window.
    void OnClose() override;
};
