#pragma once

#include <span>
#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIWindow.h"
#include "ui/framework/WindowHandlers.h"

// The world map's main window: energy with its bar and recovery countdown, coins, the newest world-chat
// line, the share banner, and the buttons to the menu screens, customer support and the energy refill.
// It lives for the whole run; the map opens it again after each load.
class UIWorld : public UIWindow {
public:
    // The bar is scaled against this, not against the full energy.
    static constexpr float kEnergyBarDivisor = 100.0f;

    explicit UIWorld(std::string path) : UIWindow(std::move(path)) {}
    UILayer layer() const override { return UILayer::Main; }
    UIWindowLife lifeMode() const override { return UIWindowLife::Always; }

    using UIWidget::SetData;
    // Redraws the energy and its countdown.
    void SetData();

    void OnUpdateEnergy(const Args& args);
    void OnUpdateEnergyTime(const Args& args);
    void OnShareSuccess(const Args& args);

    void OnFriendClick();
    void OnMailClick();
    void OnStoreClick();
    void OnBluePrintsClick();
    void OnInventoryClick();
    void OnSettingClick();
    void OnRefillClick();
    void OnChatClick();
    void OnElvaClick();

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    using BusHandler = WindowHandlers<UIWorld>::Bus;
    using ClickHandler = WindowHandlers<UIWorld>::Click;
    static std::span<const BusHandler> BusHandlers();
    static std::span<const ClickHandler> ClickHandlers();

    void OnChatMessage(const Args& args);
    void BindChildren();
    void ShowShareBanner();

    engine::Ref<engine::Transform> m_PanelBottom;
    engine::Ref<engine::ui::Button> m_BtnFriend;
    engine::Ref<engine::ui::Button> m_BtnSecondFort;
    engine::Ref<engine::ui::Button> m_BtnShot;
    engine::Ref<engine::ui::Button> m_BtnStore;
    engine::Ref<engine::ui::Button> m_BtnBluePrints;
    engine::Ref<engine::ui::Button> m_BtnInventory;
    engine::Ref<engine::ui::Text> m_TxtLocation;
    engine::Ref<engine::ui::Button> m_BtnMail;
    engine::Ref<engine::ui::Image> m_BreathImg;
    engine::Ref<engine::ui::Text> m_BreathTxt;
    engine::Ref<engine::ui::Button> m_BtnChat;
    engine::Ref<engine::ui::Text> m_ChatText;
    engine::Ref<engine::Transform> m_PanelTop;
    engine::Ref<engine::ui::Button> m_BtnSetting;
    engine::Ref<engine::ui::Text> m_TxtEnergyNum;
    engine::Ref<engine::ui::Image> m_ImgProcess;
    engine::Ref<engine::ui::Text> m_TxtTime;
    engine::Ref<engine::ui::Button> m_BtnIcon;
    engine::Ref<engine::ui::Text> m_TxtCoin;
    engine::Ref<engine::ui::Button> m_BtnRefill;
    engine::Ref<engine::ui::Button> m_BtnElva;
};
