#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The window of one mail being read. Until the screen itself is built, the services address it by its type
// only.
class UIMailContent : public UIWindow {
public:
    explicit UIMailContent(std::string path) : UIWindow(std::move(path)) {}
};
