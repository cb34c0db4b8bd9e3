#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The world-map window. Kept when closed; the account refreshes it when the coin count changes.
class UIWorld : public UIWindow {
public:
    explicit UIWorld(std::string path) : UIWindow(std::move(path)) {}
    UIWindowLife lifeMode() const override { return UIWindowLife::Always; }
};
