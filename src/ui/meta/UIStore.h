#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The store window. Until the screen itself is built, the main play screen opens it by its type only.
class UIStore : public UIWindow {
public:
    explicit UIStore(std::string path) : UIWindow(std::move(path)) {}
};
