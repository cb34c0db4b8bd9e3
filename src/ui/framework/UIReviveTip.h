#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIWindow.h"

// The death prompt: its one button revives the player and sends them home.
class UIReviveTip : public UIWindow {
public:
    explicit UIReviveTip(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Tip; }

    // Close, destroy the scene, revive, enter home: in that order.
    void OnReviveClickHandler();

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    engine::Ref<engine::ui::Text> m_Title;
    engine::Ref<engine::ui::Text> m_Content;
    engine::Ref<SmartButton> m_Btn;
};
