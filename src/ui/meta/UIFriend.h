#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The friend window. Until the screen itself is built, the services address it by its type only.
class UIFriend : public UIWindow {
public:
    explicit UIFriend(std::string path) : UIWindow(std::move(path)) {}
};
