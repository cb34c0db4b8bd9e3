#pragma once

#include <string>
#include <string_view>

#include "ui/framework/UIWindow.h"

// The start window: built from the built-in layout "ui/uistart", as it shows before any bundle is there.
// Its instance runs the start-up update, then the table loading.
class UIStart : public UIWindow {
public:
    explicit UIStart(std::string path) : UIWindow(std::move(path)) {}
    std::string_view builtInLayout() const override { return "ui/uistart"; }

protected:
    void OnInit() override;

private:
    void OnUpdateGameVersion();
    void OnDownLoadComplete();
    void OnInitComplete();
};
