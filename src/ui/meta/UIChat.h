#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The chat window. Until the screen itself is built, the main play screen opens it by its type only.
class UIChat : public UIWindow {
public:
    explicit UIChat(std::string path) : UIWindow(std::move(path)) {}
};
