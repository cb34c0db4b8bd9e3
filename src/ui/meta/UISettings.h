#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The settings window, over the main screen on the Sub layer. Until the screen itself is built, the main
// play screen opens it by its type only.
class UISettings : public UIWindow {
public:
    explicit UISettings(std::string path) : UIWindow(std::move(path)) {}

    UILayer layer() const override { return UILayer::Sub; }
};
