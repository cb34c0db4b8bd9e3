#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The main play screen. Until the screen itself is built only its chat badge flag is here.
class UIScene : public UIWindow {
public:
    explicit UIScene(std::string path) : UIWindow(std::move(path)) {}

    // The chat button shows its new-message dot.
    static inline bool m_isShowLabaHongDian = false;
};
