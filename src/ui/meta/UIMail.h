#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The mail list window. Until the screen itself is built, the services address it by its type only.
class UIMail : public UIWindow {
public:
    explicit UIMail(std::string path) : UIWindow(std::move(path)) {}
};
