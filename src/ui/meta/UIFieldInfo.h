#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The card of a field on the world map, opened with the field's row; it starts the trips.
class UIFieldInfo : public UIWindow {
public:
    explicit UIFieldInfo(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Sub; }
};
