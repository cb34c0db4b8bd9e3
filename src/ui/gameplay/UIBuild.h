#pragma once

#include <string>

#include "ui/framework/UIWindow.h"

// The bottom bar of build mode, opened when build mode starts and closed when it ends. Opened with
// [tab, structure id] it puts build mode straight into building that structure.
class UIBuild : public UIWindow {
public:
    explicit UIBuild(std::string path) : UIWindow(std::move(path)) {}

protected:
    void OnRefresh(const Args& args) override;
};
