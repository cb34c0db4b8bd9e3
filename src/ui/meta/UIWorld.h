#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The world-map window. Until the screen itself is built, the services address it by its type only.
class UIWorld : public UIWindow {
public:
    explicit UIWorld(std::string path) : UIWindow(std::move(path)) {}
};
