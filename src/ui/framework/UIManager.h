#pragma once

#include <string>
#include <vector>

#include "framework/BaseInstance.h"

// Stand-in until the window manager lands: floating tips are only recorded.
class UIManager : public BaseInstance<UIManager> {
public:
    void ShowFloatTip(const std::string& content) { floatTips.push_back(content); }

    std::vector<std::string> floatTips;
};
