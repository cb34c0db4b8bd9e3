/*
 * Fills a scrolling list from the account's friend list and ties each cell back to the window.
 * Init finds the layout's parts and asks the server for the friends; a refresh with arguments then
 * gives the scroller the current count and a callback that binds a cell to an index. Rows know
 * their friend only by that index, so a visit looks the entry up again before it starts. A
 * successful gift reply opens a dialog with the friend's name.
 */
#include "ui/meta/UIFriend.h"

#include <algorithm>

#include "config/TextConfig.h"
#include "framework/StringFormat.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "scene/SceneManager.h"
#include "social/FriendLogic.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIFriendItem.h"

using proto::Message;

void UIFriend::OnInit() {
    UIWindow::OnInit();
    m_Tip = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("panel/Scroll View/Viewport/tip"));
    m_Panel = engine::Ref<engine::Transform>(Find("panel"));
    m_BtnClose = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("panel/btn_close"));
    m_Scroll = engine::Ref<LoopScrollerView>(GetComponent<LoopScrollerView>("panel/Scroll View"));
    m_BtnShare = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("btn_share"));
    GameServer::Instance().Send(Message::CS_ReqFriends());
}

void UIFriend::OnAddEvent() {
    UIWindow::OnAddEvent();
    if (auto* b = m_BtnClose.get()) b->onClick().AddListener(this, &UIFriend::OnCloseClick);
    if (auto* b = m_BtnShare.get()) b->onClick().AddListener(this, &UIFriend::OnFacebookPublishClick);
    GameServer::Instance().Register(this, &UIFriend::OnGiftSent);
    m_Listening = true;
}

void UIFriend::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    // Unregisters only after a matching OnAddEvent, so a removal that comes twice or without an
    // add leaves the server's handler list alone.
    if (m_Listening) GameServer::Instance().UnRegister(this, &UIFriend::OnGiftSent);
    m_Listening = false;
    if (auto* b = m_BtnClose.get()) {
        b->onClick().RemoveListener(this, &UIFriend::OnCloseClick);
        if (auto* share = m_BtnShare.get())
            share->onClick().RemoveListener(this, &UIFriend::OnFacebookPublishClick);
    }
}

void UIFriend::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    // Null arguments leave the rows and the tip as they were.
    if (args.IsNull()) return;
    const auto& friends = Account::Instance().friendLogic().FriendList();
    if (LoopScrollerView* scroll = m_Scroll.get()) {
        // The callback holds the window weakly: a cell filled after the window is gone does
        // nothing, and the scroller cannot keep the window alive.
        std::weak_ptr<UIWidget> self = weak_from_this();
        scroll->Init(static_cast<int>(friends.size()), [self](int index, engine::GameObject* cell) {
            if (auto window = std::static_pointer_cast<UIFriend>(self.lock()))
                window->OnUpdateItem(index, cell);
        });
    }
    // With friends in the list the tip is blanked, not hidden.
    layout_part::SetText(m_Tip,
                         friends.empty() ? TextConfig::GetLanguangeString("FRIEND_EMPTY_TIPS", "") : "");
}

void UIFriend::OnUpdateItem(int index, engine::GameObject* cell) {
    if (!cell) return;
    UIFriendItem* item = cell->GetComponent<UIFriendItem>();
    // Added the first time a cell is filled and found again afterwards, so a reused cell only gets
    // new contents.
    if (!item) item = &cell->AddComponent<UIFriendItem>();
    item->Refresh(index);
    std::weak_ptr<UIWidget> self = weak_from_this();
    // Assigned, not added, so refilling a cell replaces the old handler and one click makes one
    // visit.
    item->EnterFriendHomeHandler = [self](int at) {
        if (auto window = std::static_pointer_cast<UIFriend>(self.lock())) window->OnEnterFriendHome(at);
    };
}

void UIFriend::OnEnterFriendHome(int index) {
    const auto& friends = Account::Instance().friendLogic().FriendList();
    // The index dates from the last fill and the list may have shrunk since: with 4 friends left,
    // index 4 is refused.
    if (index < 0 || static_cast<size_t>(index) >= friends.size() || !friends[index]) return;
    // A row the server has not answered for yet has nobody to visit.
    if (friends[index]->uuid() == 0) return;
    SceneManager::Instance().EnterFriendHome(friends[index]->uuid());
    Close();
}

void UIFriend::OnGiftSent(const Message::SC_SendGiftEnergy& reply) {
    if (reply.code() != 0 || !reply.has_friend_()) return;
    std::string name = reply.friend_().name();
    // The list's name wins over the reply's, because UIFriendItem::Refresh writes the social name
    // into the entry and the dialog should match the row. A friend no longer listed keeps the name
    // from the reply.
    for (const auto& entry : Account::Instance().friendLogic().FriendList())
        if (entry && entry->uuid() == reply.friend_().uuid()) name = entry->name();
    UIManager::Instance().ShowConfimsTip(
        TextConfig::GetLanguangeString("NOT_ENOUGH_ENGERY_TIPS2", "FREE ENERGY"),
        StringFormat::Format(
            TextConfig::GetLanguangeString("UI_FRIEND_ENERGY_SEND_MESSAGE",
                                           "Free Energy for {0} have been sent sucssefully."),
            name),
        nullptr, nullptr, true);
}

void UIFriend::OnFacebookPublishClick() {
    Account::ShareInvite();
}
