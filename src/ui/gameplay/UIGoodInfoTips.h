#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The item tooltip shown while a slot is long-pressed: opened with [item id, pointer screen position].
class UIGoodInfoTips : public UIWindow {
public:
    explicit UIGoodInfoTips(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Tip; }
};
