#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "ui/framework/UIHudBase.h"

// The accelerate button over a station in a friend's home, on the layout "widget/uiproducehud.ui": it asks
// the server to help the friend's station, and follows the station on the hud layer.
class UIProduceHud : public UIHudBase {
public:
    static constexpr const char* kPath = "widget/uiproducehud.ui";

    explicit UIProduceHud(std::string path) : UIHudBase(std::move(path)) {}

    void OnAccelerateClick();

    // The station's uuid, set by its creator.
    int64_t uuid = 0;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    engine::Ref<engine::ui::Button> m_BtnAccelerate;
};
