/*
 * Draws the world map's main window from the shared Account and from broadcast messages, and turns
 * button clicks into calls that open other windows or refill energy. BindChildren looks the
 * widgets up first; the drawing methods then write through the refs it filled. Two static tables
 * pair bus events and buttons with member functions, and the same tables serve both adding and
 * removing, so the two can't drift apart. Energy and countdown are redrawn by their events, the
 * coin number by OnRefresh.
 */
#include "ui/meta/UIWorld.h"

#include <glm/vec3.hpp>

#include "config/TextConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/StringFormat.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "game/AccountEvent.h"
#include "social/ChatManager.h"
#include "social/ChatMessage.h"
#include "social/FriendLogic.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/UIBluePrints.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/meta/MenuShortcuts.h"
#include "ui/meta/UIFriend.h"
#include "ui/meta/UIMail.h"
#include "ui/meta/UISettings.h"
#include "ui/meta/UIStore.h"

namespace {
using layout_part::SetShown;
using layout_part::SetText;
}  // namespace

// The children are bound before anything is drawn, because the drawing methods write through those
// refs. Energy and countdown are drawn once here so that the window doesn't wait for the first
// event to show values. Both handlers ignore their argument, so an empty Args is enough.
void UIWorld::OnInit() {
    UIWindow::OnInit();
    BindChildren();
    ShowShareBanner();
    OnUpdateEnergy(Args{});
    OnUpdateEnergyTime(Args{});
}

// The paths have to match the node names of the layout, parent first, so moving a node there means
// changing its path here.
void UIWorld::BindChildren() {
    using engine::Ref;
    using namespace engine::ui;
    m_PanelBottom = Ref<engine::Transform>(Find("panel_bottom"));
    m_BtnFriend = Ref<Button>(GetComponent<Button>("panel_bottom/btn_friend"));
    m_BtnSecondFort = Ref<Button>(GetComponent<Button>("panel_bottom/btn_second_fort"));
    m_BtnShot = Ref<Button>(GetComponent<Button>("panel_bottom/btn_shot"));
    m_BtnStore = Ref<Button>(GetComponent<Button>("panel_bottom/btn_store"));
    m_BtnBluePrints = Ref<Button>(GetComponent<Button>("panel_bottom/btn_blueprints"));
    m_BtnInventory = Ref<Button>(GetComponent<Button>("panel_bottom/btn_inventory"));
    m_TxtLocation = Ref<Text>(GetComponent<Text>("panel_bottom/txt_location"));
    m_BtnMail = Ref<Button>(GetComponent<Button>("panel_bottom/btn_mail"));
    m_BreathImg = Ref<Image>(GetComponent<Image>("panel_bottom/img_breath"));
    m_BreathTxt = Ref<Text>(GetComponent<Text>("panel_bottom/img_breath/txt_breath"));
    m_BtnChat = Ref<Button>(GetComponent<Button>("panel_bottom/btn_chat"));
    // The chat line is found as a Text below the chat button and not by a path, so this has to
    // follow the lookup of m_BtnChat. Without the button m_ChatText stays empty.
    if (Button* chat = m_BtnChat.get())
        m_ChatText = Ref<Text>(chat->gameObject().GetComponentInChildren<Text>(true));
    // Whatever a broker client sends is shown as it is written, never as markup.
    if (Text* chatText = m_ChatText.get()) chatText->setSupportRichText(false);
    m_PanelTop = Ref<engine::Transform>(Find("panel_top"));
    m_BtnSetting = Ref<Button>(GetComponent<Button>("panel_top/btn_setting"));
    m_TxtEnergyNum = Ref<Text>(GetComponent<Text>("panel_top/txt_energy_num"));
    m_ImgProcess = Ref<Image>(GetComponent<Image>("panel_top/img_process"));
    m_TxtTime = Ref<Text>(GetComponent<Text>("panel_top/txt_time"));
    m_BtnIcon = Ref<Button>(GetComponent<Button>("panel_top/btn_icon"));
    m_TxtCoin = Ref<Text>(GetComponent<Text>("panel_top/txt_coin"));
    m_BtnRefill = Ref<Button>(GetComponent<Button>("panel_top/btn_refill"));
    m_BtnElva = Ref<Button>(GetComponent<Button>("panel_top/btn_elva"));
}

// The banner invites to share until the first share on the player's wall.
void UIWorld::ShowShareBanner() {
    // A stored value of 0 or less means no share yet; from 1 on the banner stays hidden. The key
    // is read once, at init, so a share made while the window lives is handled by OnShareSuccess
    // instead.
    const bool invite = Util::GetInt(EH::FriendLogic::kShareWallKey) <= 0;
    SetShown(m_BreathImg, invite);
    if (invite)
        SetText(m_BreathTxt,
                TextConfig::GetLanguangeString("INVITE_FOR_FREE_ENERGY", "SHARE_FOR_FREE_ENERGY"));
}

void UIWorld::OnAddEvent() {
    UIWindow::OnAddEvent();
    WindowHandlers<UIWorld>::Add(*this, BusHandlers(), ClickHandlers());
}

void UIWorld::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    // Has to receive the same tables as OnAddEvent, since an entry missing here would leave its
    // handler registered.
    WindowHandlers<UIWorld>::Remove(*this, BusHandlers(), ClickHandlers());
}

std::span<const UIWorld::BusHandler> UIWorld::BusHandlers() {
    // Static, because the returned span only points at the array and would dangle if the array
    // were a plain local.
    static constexpr BusHandler kHandlers[] = {
        {ChatManager::WORLD_CHANNEL, &UIWorld::OnChatMessage},
        {AccountEvent::UPDATE_ENERGY, &UIWorld::OnUpdateEnergy},
        {AccountEvent::UPDATE_RECOVER_ENERGY_TIME, &UIWorld::OnUpdateEnergyTime},
        {EventConst::FACEBOOK_SHARE_SUCCESS, &UIWorld::OnShareSuccess},
    };
    return kHandlers;
}

// The second-fort and shot buttons do nothing.
std::span<const UIWorld::ClickHandler> UIWorld::ClickHandlers() {
    // Entries are pointers to members, so one table serves whichever window is passed along with
    // it. The store button and the icon button share a handler and both open the store.
    static constexpr ClickHandler kHandlers[] = {
        {&UIWorld::m_BtnFriend, &UIWorld::OnFriendClick},
        {&UIWorld::m_BtnMail, &UIWorld::OnMailClick},
        {&UIWorld::m_BtnStore, &UIWorld::OnStoreClick},
        {&UIWorld::m_BtnIcon, &UIWorld::OnStoreClick},
        {&UIWorld::m_BtnBluePrints, &UIWorld::OnBluePrintsClick},
        {&UIWorld::m_BtnInventory, &UIWorld::OnInventoryClick},
        {&UIWorld::m_BtnSetting, &UIWorld::OnSettingClick},
        {&UIWorld::m_BtnRefill, &UIWorld::OnRefillClick},
        {&UIWorld::m_BtnChat, &UIWorld::OnChatClick},
        {&UIWorld::m_BtnElva, &UIWorld::OnElvaClick},
    };
    return kHandlers;
}

void UIWorld::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    // Coins have no entry in the bus table, so a changed amount appears at the next refresh and
    // not by itself.
    SetText(m_TxtCoin, std::to_string(Account::Instance().coin));
}

void UIWorld::SetData() {
    OnUpdateEnergy(Args{});
    OnUpdateEnergyTime(Args{});
}

// Reads the account anew on each call; the event's arguments are not used.
void UIWorld::OnUpdateEnergy(const Args&) {
    const Account& account = Account::Instance();
    SetText(m_TxtEnergyNum, StringFormat::Format("{0}/{1}", account.energy, account.fullEnergy));
    // Only the x scale changes. The cast comes before the division to keep the fraction: energy 30
    // gives 0.3, where an integer division would give 0. A full energy of 120 would still give
    // 0.3, as the divisor is fixed.
    if (engine::ui::Image* bar = m_ImgProcess.get())
        bar->transform().setLocalScale(
            glm::vec3(static_cast<float>(account.energy) / kEnergyBarDivisor, 1.0f, 1.0f));
}

// Disabled at full energy, and rewritten either way.
void UIWorld::OnUpdateEnergyTime(const Args&) {
    const Account& account = Account::Instance();
    engine::ui::Text* time = m_TxtTime.get();
    if (!time) return;
    const bool full = account.isEnergyFull();
    // The text should be enabled exactly when energy is not full, so enabled() equal to full means
    // the current state is the wrong one. Otherwise setEnabled is not called.
    if (time->enabled() == full) time->setEnabled(!full);
    // Minutes and seconds with two digits each: 125 shows as 02:05. There is no hour part, so 3725
    // shows as 62:05.
    time->setText(
        StringFormat::Format("{0:d2}:{1:d2}", account.currentEneryTime / 60, account.currentEneryTime % 60));
}

// Replaces the chat line with the newest message as "name:content". An empty argument list, or a
// first argument that yields no ChatMessage, leaves the previous line standing.
void UIWorld::OnChatMessage(const Args& args) {
    if (args.empty()) return;
    const auto message = args[0].GetObject<ChatMessage>();
    if (!message) return;
    SetText(m_ChatText, message->senderName + ":" + message->content);
}

void UIWorld::OnShareSuccess(const Args&) {
    // Hides the banner at once, without reading the stored share value again.
    SetShown(m_BreathImg, false);
}

void UIWorld::OnFriendClick() {
    UIManager::Instance().Do<UIFriend>(UICmd::Open, Args{});
}

void UIWorld::OnMailClick() {
    UIManager::Instance().Do<UIMail>(UICmd::Open, Args{});
}

void UIWorld::OnStoreClick() {
    UIManager::Instance().Do<UIStore>(UICmd::Open, Args{});
}

void UIWorld::OnBluePrintsClick() {
    UIManager::Instance().Do<UIBluePrints>(UICmd::Open, Args{});
}

void UIWorld::OnInventoryClick() {
    UIManager::Instance().Do<UIInventory>(UICmd::Open, Args{});
}

void UIWorld::OnSettingClick() {
    UIManager::Instance().Do<UISettings>(UICmd::Open, Args{});
}

void UIWorld::OnRefillClick() {
    Account& account = Account::Instance();
    // Only energy below the full amount is refilled; at or above it the click just writes a log
    // line.
    if (account.energy < account.fullEnergy) {
        account.RefillEnergy();
        return;
    }
    Debugger::Log("不用点，体力够");
}

void UIWorld::OnChatClick() {
    MenuShortcuts::OpenChat();
}

void UIWorld::OnElvaClick() {
    MenuShortcuts::ShowSupport();
}
