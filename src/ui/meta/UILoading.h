#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The loading window over a scene change, on the loading layer. Its progress bar comes with the screen.
class UILoading : public UIWindow {
public:
    explicit UILoading(std::string path) : UIWindow(std::move(path)) {}

    UILayer layer() const override { return UILayer::Loading; }
};
