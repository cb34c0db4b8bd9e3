#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The developer console window, opened by the debug hotkey.
class UIGM : public UIWindow {
public:
    explicit UIGM(std::string path) : UIWindow(std::move(path)) {}
};
