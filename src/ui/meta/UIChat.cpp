/*
 * Runs the chat window: a bar of tabs above one visible panel. A click travels from a tab's button
 * through its stored handler to OnClickTapBtn, which marks the tab and then switches the panel.
 * Panels are created on first use and kept, so going back to a tab shows the same panel again.
 * Tabs come from a pool and are returned in OnDestroy, and the callbacks hold the window weakly
 * because a button may outlast it.
 */
#include "ui/meta/UIChat.h"

#include "config/TextConfig.h"
#include "framework/pool/PoolManager.h"
#include "net/GameServer.h"
#include "scene/SceneManager.h"
#include "scene/SceneUtil.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIFriendChatPanel.h"
#include "ui/meta/UIWorldChatPanel.h"

namespace {

// Tolerates a missing node or a node without text, so an incomplete tab layout only loses its
// label.
void SetLabel(engine::Transform* below, const std::string& label) {
    if (!below) return;
    if (auto* text = below->gameObject().GetComponentInChildren<engine::ui::Text>(true)) text->setText(label);
}

}  // namespace

// --- Tabs ---

void UIChat::TapButton::Init(engine::Transform* tab, ChatType type, ClickHandler handler) {
    chatType = type;
    m_ClickHandler = std::move(handler);
    // A missing tab or "normal" node leaves m_Normal empty; the tab then exists but cannot be
    // clicked.
    engine::Transform* normal = tab ? tab->Find("normal") : nullptr;
    m_Normal = engine::Ref<engine::ui::Button>(
        normal ? normal->gameObject().GetComponent<engine::ui::Button>() : nullptr);
    if (engine::ui::Button* button = m_Normal.get()) button->onClick().AddListener(this, &TapButton::OnClick);
    const std::string label = Label(type);
    SetLabel(normal, label);
    SetLabel(tab ? tab->Find("down") : nullptr, label);
}

void UIChat::TapButton::OnClick() {
    if (m_ClickHandler) m_ClickHandler(*this);
}

// Undoes Init so the object can serve again. The listener has to go before m_Normal is emptied,
// since afterwards the button can no longer be reached and would still call this tab.
void UIChat::TapButton::Reset() {
    if (engine::ui::Button* button = m_Normal.get())
        button->onClick().RemoveListener(this, &TapButton::OnClick);
    m_Normal = {};
    chatType = ChatType::None;
    m_ClickHandler = nullptr;
}

std::string UIChat::Label(ChatType type) {
    switch (type) {
        case ChatType::World:
            return TextConfig::GetLanguangeString("CHAT_WORLD", "WORLD");
        case ChatType::Friend:
            return TextConfig::GetLanguangeString("CHAT_FRIEND", "FRIEND");
        case ChatType::Team:
            return TextConfig::GetLanguangeString("CHAT_TEAM", "TEAM");
        case ChatType::Clan:
            return TextConfig::GetLanguangeString("CHAT_LEAGUE", "LEAGUE");
        default:
            return "";
    }
}

// --- The window ---

void UIChat::OnInit() {
    UIWindow::OnInit();
    m_PanelContainer = engine::Ref<engine::Transform>(Find("panelContainer"));
    if (auto* title = GetComponent<engine::ui::Text>("txt_title"))
        title->setText(TextConfig::GetLanguangeString("CHAT_TITLE", "INTERPHONE CHAT"));
    m_BtnClose = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("btn_close"));
    // A weak pointer keeps the button's listener from holding the window alive; if the window is
    // already gone, lock gives null and the click does nothing.
    std::weak_ptr<UIWidget> self = weak_from_this();
    if (auto* close = m_BtnClose.get())
        close->onClick().AddListener([self] {
            if (auto window = std::static_pointer_cast<UIChat>(self.lock())) window->Close();
        });
    InitTapButtonBar();
    SetChatType(ChatType::World);
    // The front tab is the World one, matching the panel chosen just above; reordering kTabs would
    // mark the wrong tab.
    SetCurrentTapBtn(m_TapBtns.empty() ? nullptr : m_TapBtns.front().get());
    GameServer::Instance().Send(proto::Message::CS_ReqFriends());
}

void UIChat::InitTapButtonBar() {
    static constexpr std::pair<const char*, ChatType> kTabs[] = {{"btnBar/btn_world", ChatType::World},
                                                                 {"btnBar/btn_friend", ChatType::Friend},
                                                                 {"btnBar/btn_team", ChatType::Team},
                                                                 {"btnBar/btn_clan", ChatType::Clan}};
    std::weak_ptr<UIWidget> self = weak_from_this();
    for (const auto& [path, type] : kTabs) {
        auto tab = PoolManager::GetObjective<TapButton>(4, 1);
        tab->Init(Find(path), type, [self](TapButton& clicked) {
            if (auto window = std::static_pointer_cast<UIChat>(self.lock())) window->OnClickTapBtn(clicked);
        });
        m_TapBtns.push_back(std::move(tab));
    }
}

void UIChat::OnClickTapBtn(TapButton& tab) {
    // Returns before anything switches, so the current tab and panel stay as they were.
    if (tab.chatType == ChatType::Team || tab.chatType == ChatType::Clan) {
        UIManager::Instance().ShowFloatTip(
            TextConfig::GetLanguangeString("UI_WORLDMAP_MESSAGEBOX_COMING_SOON", "COMING SOON!"));
        return;
    }
    SetCurrentTapBtn(&tab);
    SetChatType(tab.chatType);
}

void UIChat::SetCurrentTapBtn(TapButton* tab) {
    // The current tab is marked by hiding its normal button. The old one is shown before the new
    // one is hidden, so passing the same tab twice still ends with it hidden.
    if (m_CurrentTapBtn) layout_part::SetShown(m_CurrentTapBtn->m_Normal, true);
    m_CurrentTapBtn = tab;
    if (tab) layout_part::SetShown(tab->m_Normal, false);
}

void UIChat::SetChatType(ChatType type) {
    engine::Transform* container = m_PanelContainer.get();
    // A reference to the member slot, so the panel created below is stored in the window and found
    // on the next call. Every type but Friend maps to the world panel.
    std::shared_ptr<UIWidget>& panel = type == ChatType::Friend ? m_FriendPanel : m_WorldPanel;
    if (!panel) {
        if (type == ChatType::Friend)
            panel = UIWidget::Create<UIFriendChatPanel>(FriendPanelPath, container);
        else
            panel = UIWidget::Create<UIWorldChatPanel>(WorldPanelPath, container);
        panel->setRoot(shared_from_this());
    }
    SetCurrentPanel(panel);
}

void UIChat::SetCurrentPanel(const std::shared_ptr<UIWidget>& panel) {
    // Choosing the panel already on screen causes no hide and show.
    if (panel == m_CurrentPanel) return;
    if (m_CurrentPanel) m_CurrentPanel->Hide();
    m_CurrentPanel = panel;
    if (panel) panel->Show();
}

void UIChat::Visit(int64_t uuid) {
    // Tested first, so a refused visit shows the tip and leaves the chat open.
    if (!SceneUtil::CurrentCanVisit()) {
        UIManager::Instance().ShowFloatTip(TextConfig::GetLanguangeString("UI_VISIT_CANT_TIP", ""));
        return;
    }
    UIManager::Instance().Do<UIChat>(UICmd::Close);
    SceneManager::Instance().EnterFriendHome(uuid);
}

void UIChat::OnDestroy() {
    // Tabs are handed back before the list lets go of them, and the current-tab pointer is cleared
    // next because it refers to one of them without owning it.
    for (const auto& tab : m_TapBtns) PoolManager::Recycle(PoolObject(tab));
    m_TapBtns.clear();
    m_CurrentTapBtn = nullptr;
    // A panel whose layout had not arrived is not in the widget tree yet: it goes here.
    for (auto* panel : {&m_WorldPanel, &m_FriendPanel})
        if (*panel) (*panel)->Destroy();
    // This is a second reference to one of the two panels destroyed above, so it is only dropped,
    // not destroyed again.
    m_CurrentPanel.reset();
    UIWindow::OnDestroy();
}
