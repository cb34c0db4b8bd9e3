/*
 * Draws one friend in a reusable list cell and sends the gift requests of its buttons. Refresh
 * binds the cell's children if needed, reads the entry at the given index from the account's list,
 * chooses the buttons to show and points them at that index. The gift clicks look the entry up
 * again, so the row keeps no pointer to a friend. A visit is passed to the owner through
 * EnterFriendHomeHandler.
 */
#include "ui/meta/UIFriendItem.h"

#include "engine/GameObject.h"
#include "framework/AsyncImageDownload.h"
#include "framework/Debugger.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "social/FriendLogic.h"
#include "ui/framework/LayoutPart.h"

using proto::Message;

namespace {

template <class T>
engine::Ref<T> Child(engine::GameObject& go, const char* path) {
    return engine::Ref<T>(Util::Get<T>(&go, path));
}

// Null for an index outside the list: with 3 friends only 0 to 2 can give an entry. The returned
// pointer keeps the entry alive even if the list is replaced meanwhile.
std::shared_ptr<proto::BaseFrdInfo> EntryAt(int index) {
    const auto& friends = Account::Instance().friendLogic().FriendList();
    if (index < 0 || static_cast<size_t>(index) >= friends.size()) return nullptr;
    return friends[static_cast<size_t>(index)];
}

void SetListener(const engine::Ref<engine::ui::Button>& button, std::function<void()> listener) {
    engine::ui::Button* live = button.get();
    if (!live) return;
    // Cleared first so that one listener remains; otherwise a cell reused from row 2 for row 9
    // would send gifts to both on one click.
    live->onClick().RemoveAllListeners();
    live->onClick().AddListener(std::move(listener));
}

}  // namespace

void UIFriendItem::Awake() {
    Bind();
}

void UIFriendItem::Bind() {
    // Awake and Refresh both come here; binding twice would add the home listener twice and make
    // one click two visits.
    if (m_Bound) return;
    m_Bound = true;
    engine::GameObject& go = gameObject();
    m_ImgIcon = Child<engine::ui::Image>(go, "bg_photo/img_icon");
    m_TxtLv = Child<engine::ui::Text>(go, "txt_lv");
    m_TxtName = Child<engine::ui::Text>(go, "txt_name");
    m_TxtState = Child<engine::ui::Text>(go, "txt_state");
    m_BtnSendGift = Child<engine::ui::Button>(go, "btn_sendgift");
    m_BtnCantSendGift = Child<engine::ui::Button>(go, "btn_cantsendgift");
    m_BtnReceiveGift = Child<engine::ui::Button>(go, "btn_receivegift");
    m_BtnReceivedGift = Child<engine::ui::Button>(go, "btn_receivedgift");
    m_BtnHome = Child<engine::ui::Button>(go, "btn_home");
    // Names come from other players: shown as typed, never as markup.
    if (engine::ui::Text* name = m_TxtName.get()) name->setSupportRichText(false);
    if (engine::ui::Button* home = m_BtnHome.get())
        home->onClick().AddListener(this, &UIFriendItem::OnEnterFriendHome);
}

void UIFriendItem::Refresh(int index) {
    using layout_part::SetShown;
    using layout_part::SetText;
    // Done here too, so that a refresh that comes before Awake still finds the children.
    Bind();
    m_Index = index;
    const auto entry = EntryAt(index);
    if (!entry) return;
    EH::FriendLogic& logic = Account::Instance().friendLogic();
    // The social name is written into the shared entry itself, matched by id against the token, so
    // other readers of the friend list get it as well.
    for (const SDK::FriendInfo& info : logic.FriendInfoList())
        if (std::to_string(info.id) == entry->token()) entry->set_name(info.name);
    if (engine::ui::Image* icon = m_ImgIcon.get())
        AsyncImageDownload::Instance().SetAsyncImage(logic.getUserPictureByUserId(entry->token()), icon);
    SetText(m_TxtLv, std::to_string(entry->level()));
    SetText(m_TxtName, entry->name());
    SetText(m_TxtState, EH::FriendLogic::getStateText(*entry));
    SetShown(m_TxtState, false);

    const Account& account = Account::Instance();
    // A row with only a social id (the server has not answered yet) has nobody to give to or visit.
    const bool known = entry->uuid() != 0;
    // Both the player's remaining count and the friend's flag must allow it: a count of 0 with
    // cangift 1 shows the cannot-send button. A known friend gets exactly one button of each pair,
    // and a uuid of 0 hides all five.
    const bool canSend = account.sendEnergyLeftCount > 0 && entry->cangift() == 1;
    const bool canReceive = account.getEnergyLeftCount > 0 && entry->havegift() == 1;
    SetShown(m_BtnSendGift, known && canSend);
    SetShown(m_BtnCantSendGift, known && !canSend);
    SetShown(m_BtnReceiveGift, known && canReceive);
    SetShown(m_BtnReceivedGift, known && !canReceive);
    SetShown(m_BtnHome, known);

    // Set again on each refresh because the captured index changes with the friend shown in the
    // cell.
    SetListener(m_BtnSendGift, [this, index] { onSendClick(index); });
    SetListener(m_BtnCantSendGift, [this] { onCantSendClick(); });
    SetListener(m_BtnReceiveGift, [this, index] { onReceiveClick(index); });
    SetListener(m_BtnReceivedGift, [this] { onReceivedClick(); });
}

void UIFriendItem::onSendClick(int index) {
    const auto entry = EntryAt(index);
    if (!entry) return;
    Message::CS_SendGiftEnergy request;
    request.set_uuid(entry->uuid());
    // The row does not change on sending; its buttons are chosen anew at the next Refresh.
    GameServer::Instance().Send(request);
}

void UIFriendItem::onReceiveClick(int index) {
    const auto entry = EntryAt(index);
    if (!entry) return;
    Message::CS_GetGiftEnergy request;
    request.set_uuid(entry->uuid());
    GameServer::Instance().Send(request);
}

void UIFriendItem::onCantSendClick() {
    // The log line says that today's gift was already sent and to come back tomorrow; no request
    // goes out.
    Debugger::LogError("今日已经送过TA礼物了,明天再来吧!");
}

void UIFriendItem::onReceivedClick() {
    Debugger::LogError("已经领取过了!");
}

void UIFriendItem::OnEnterFriendHome() {
    // Calling an empty std::function throws, so a row without an owner's handler ignores the
    // click.
    if (EnterFriendHomeHandler) EnterFriendHomeHandler(m_Index);
}
