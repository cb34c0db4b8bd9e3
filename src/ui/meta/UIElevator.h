#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The bunker elevator's floor panel, opened by the elevator gear with [current floor index, floor count].
// Until the panel itself is built, the gear addresses it by its type only.
class UIElevator : public UIWindow {
public:
    explicit UIElevator(std::string path) : UIWindow(std::move(path)) {}
};
