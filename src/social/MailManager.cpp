/*
 * Keeps the mailbox in step with the game server: small requests go out, and the reply handlers
 * rebuild the lists, badge and windows. mailList is the main list, and the normal and shop lists
 * hold the same shared pointers, so a read flag set once shows in both views. Adding, removing or
 * reordering mails does not carry over by itself and needs RefreshMailCategory afterwards. A
 * successful read reply sets m_currentMaild, which collecting from a mail depends on, and
 * RemoveMail clears it.
 */
#include "social/MailManager.h"

#include <algorithm>

#include "framework/Debugger.h"
#include "game/Account.h"
#include "game/BagVO.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "net/GameServer.h"
#include "scene/WorldManager.h"
#include "social/MailEx.h"
#include "ui/framework/RedSpot.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIMail.h"
#include "ui/meta/UIMailContent.h"

using proto::Message;

namespace {

void RefreshMailWindow() {
    UIManager::Instance().Do<UIMail>(UICmd::Refresh, Args{});
}

}  // namespace

MailManager::MailManager() {
    RegisterListener();
}

MailManager::~MailManager() {
    UnregisterListener();
}

void MailManager::RegisterListener() {
    GameServer& server = GameServer::Instance();
    // A second call on the same connection stops here, so no handler is registered twice.
    if (m_Server.get() == &server) return;
    server.Register(this, &MailManager::GetMailInfo);
    // GetMailList is also the name of the request without arguments; the message type selects the
    // reply handler.
    server.Register<MailManager, Message::SC_Mail_List>(this, &MailManager::GetMailList);
    server.Register(this, &MailManager::GetAllMailAttachment);
    server.Register(this, &MailManager::GetMailAttachment);
    server.Register(this, &MailManager::RemoveMailMsg);
    m_Server = engine::Ref<GameServer>(&server);
}

void MailManager::UnregisterListener() {
    // Works on the remembered connection, not on the current instance, so the handlers leave the
    // one they were added to.
    GameServer* server = m_Server.get();
    if (!server) return;
    server->UnRegister(this, &MailManager::GetMailInfo);
    server->UnRegister<MailManager, Message::SC_Mail_List>(this, &MailManager::GetMailList);
    server->UnRegister(this, &MailManager::GetAllMailAttachment);
    server->UnRegister(this, &MailManager::GetMailAttachment);
    server->UnRegister(this, &MailManager::RemoveMailMsg);
    m_Server = {};
}

// --- Requests ---

void MailManager::GetMailList() {
    GameServer::Instance().Send(Message::CS_Mail_List());
}

void MailManager::ReadMail(const proto::Mail& mail) {
    Message::CS_Mail_Read request;
    request.set_mailid(mail.mailid());
    GameServer::Instance().Send(request);
}

void MailManager::GetOneAttackment(int index) {
    Message::CS_Mail_Getone request;
    // The id comes from the last mail read, so a read reply has to arrive before anything can be
    // collected.
    request.set_mailid(m_currentMaild);
    request.set_index(index);
    GameServer::Instance().Send(request);
}

void MailManager::GetOneCoin(const proto::MailCoin& coin) {
    // Recorded before the request goes out, with a copy of the mail id, because GetMailAttachment
    // matches the reply by mail id and index even if another mail has been opened since.
    m_PendingCoins.push_back({m_currentMaild, coin});
    GetOneAttackment(coin.index());
}

void MailManager::GetAllMailsAttachment() {
    // Judged from the local headers, so an empty mailbox or one already collected sends no
    // request.
    if (!HasAttachment()) {
        Debugger::LogError("没有附件可以领取");
        return;
    }
    GameServer::Instance().Send(Message::CS_Mail_Getall());
}

void MailManager::RemoveMail(const std::string& mailId) {
    Message::CS_Mail_Remove request;
    request.add_mailid(mailId);
    GameServer::Instance().Send(request);
    // Every header of that id goes: a repeated id must not leave a removed mail on show.
    std::erase_if(mailList, [&](const MailPtr& mail) { return mail->mailid() == mailId; });
    RefreshMailCategory();
    UIManager::Instance().Do<UIMailContent>(UICmd::Close, Args{});
    // Cleared after the last use of mailId, because a caller may pass m_currentMaild itself by
    // reference.
    m_currentMaild.clear();
    RefreshMailWindow();
}

// --- Lookups ---

MailManager::MailPtr MailManager::GetMail(const std::string& mailId) const {
    const auto it = std::find_if(mailList.begin(), mailList.end(),
                                 [&](const MailPtr& mail) { return mail->mailid() == mailId; });
    return it == mailList.end() ? nullptr : *it;
}

MailManager::MailPtr MailManager::GetMail(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mailList.size()) return nullptr;
    return mailList[static_cast<size_t>(index)];
}

int MailManager::IndexOfMail(const std::string& mailId) const {
    const auto it = std::find_if(mailList.begin(), mailList.end(),
                                 [&](const MailPtr& mail) { return mail->mailid() == mailId; });
    // A miss yields end minus begin: with three mails an unknown id gives 3, which GetMail(int)
    // answers with null.
    return static_cast<int>(it - mailList.begin());
}

bool MailManager::HasAttachment() const {
    return std::any_of(mailList.begin(), mailList.end(),
                       [](const MailPtr& mail) { return MailEx::HasAttachment(*mail); });
}

int MailManager::GetUnReadMailCount() const {
    int count = 0;
    for (const MailPtr& mail : mailList) {
        if (!mail->hasread())
            ++count;
        else if (MailEx::HasAttachment(*mail) && readMails.count(mail->mailid()) == 0)
            ++count;
    }
    return count;
}

void MailManager::RefreshMailCategory() {
    normalMailList.clear();
    shopMailList.clear();
    // Walks mailList in order, so both categories inherit its sorting; sort first, then split.
    for (const MailPtr& mail : mailList)
        (mail->mailtype() == kShopMail ? shopMailList : normalMailList).push_back(mail);
}

void MailManager::RefreshRedSpot() {
    WorldManager::Instance().redSpotMgr.GetRedSpot("mail")->setIsActive(GetUnReadMailCount() != 0);
}

// Newest first; mails of one time keep their order.
void MailManager::SortNewestFirst() {
    std::stable_sort(mailList.begin(), mailList.end(),
                     [](const MailPtr& a, const MailPtr& b) { return a->createtime() > b->createtime(); });
}

// --- Replies ---

void MailManager::GetMailList(const Message::SC_Mail_List& reply) {
    mailList.clear();
    for (const proto::Mail& mail : reply.mails()) mailList.push_back(std::make_shared<proto::Mail>(mail));
    SortNewestFirst();
    RefreshMailCategory();
    RefreshRedSpot();
    RefreshMailWindow();
}

void MailManager::GetMailInfo(const Message::SC_Mail_Read& reply) {
    if (reply.code() != 0) return;
    const std::string& id = reply.mailid();
    // No early exit, so repeated headers of one id are all marked.
    for (const MailPtr& mail : mailList)
        if (mail->mailid() == id) mail->set_hasread(true);
    RefreshMailWindow();
    mailItemsList.try_emplace(id, reply.mailitems().begin(), reply.mailitems().end());
    mailCoinList.try_emplace(id, reply.mailcoins().begin(), reply.mailcoins().end());
    // From here on, waiting attachments of this mail no longer add to the unread count.
    readMails.insert(id);
    RefreshMailCategory();
    m_currentMaild = id;
    UIManager& windows = UIManager::Instance();
    windows.Do<UIMailContent>(UICmd::Open, Args{});
    // The window receives its own copy, since the reply is only borrowed from the caller.
    windows.Do<UIMailContent>(UICmd::Refresh, Args{std::make_shared<const Message::SC_Mail_Read>(reply)});
}

void MailManager::GetMailAttachment(const Message::SC_Mail_Getone& reply) {
    // Only currencies have an entry here; a reply for an item finds none and goes on. One reply
    // removes one entry, so a currency asked for twice needs two replies.
    const auto pending =
        std::find_if(m_PendingCoins.begin(), m_PendingCoins.end(), [&](const PendingCoin& p) {
            return p.mailId == reply.receivedmailid() && p.coin.index() == reply.index();
        });
    if (pending != m_PendingCoins.end()) {
        // Copied before the erase, which destroys the entry the iterator points to.
        const proto::MailCoin coin = pending->coin;
        m_PendingCoins.erase(pending);
        // A refused collection keeps the currency where it was.
        if (reply.code() == 0) Account::Instance().AddCoin(coin.type(), coin.num());
    }
    // Checked only after the pending entry is gone, so a refused request cannot be matched by a
    // later reply.
    if (reply.code() != 0) return;
    if (reply.needdel()) {
        // Sends a removal request of its own and drops the header locally, as if the player had
        // deleted the mail.
        RemoveMail(reply.receivedmailid());
    } else {
        for (const MailPtr& mail : mailList)
            if (mail->mailid() == reply.receivedmailid()) mail->set_hasread(true);
    }
    SortNewestFirst();
    RefreshMailCategory();
    ItemManager::Instance().Update(reply.receivedmailitems());
}

void MailManager::GetAllMailAttachment(const Message::SC_Mail_Getall& reply) {
    if (reply.code() != 0) return;
    mailList.clear();
    // The mails in the reply become the whole mailbox; headers missing from it disappear.
    for (const proto::Mail& mail : reply.unreceivedmails())
        mailList.push_back(std::make_shared<proto::Mail>(mail));
    Debugger::LogError("全部邮件附件领取成功！");
    RefreshMailCategory();
    RefreshMailWindow();
}

void MailManager::RemoveMailMsg(const Message::SC_Mail_Remove& reply) {
    // RemoveMail has already taken the mail out, so the reply changes no list and only redraws.
    if (reply.mailid_size() > 0) RefreshMailWindow();
}

// --- Without a caller ---

void MailManager::Clear() {
    // Stored attachments, the current mail id and pending currencies are left as they are.
    mailList.clear();
    readMails.clear();
    shopMailList.clear();
    normalMailList.clear();
}

std::optional<proto::BagUpdateProto> MailManager::AddItemToBag(const proto::MailItem& item) const {
    const InventoryManager& inventory = InventoryManager::Instance();
    std::shared_ptr<BagVO> bag = inventory.pockets();
    // Missing pockets give the same -1 as full ones, so both cases move on to the backpack. If the
    // pockets are full and the backpack's first gap is 3, the update carries the backpack's uuid
    // and index 3.
    int index = bag ? bag->firstEmptyIndex() : -1;
    if (index == -1 && inventory.hasBackpack()) {
        bag = inventory.backpack();
        index = bag->firstEmptyIndex();
    }
    if (!bag || index == -1) {
        Debugger::Log("添加失败");
        return std::nullopt;
    }
    proto::BagUpdateProto update;
    update.set_uuid(bag->uuid());
    proto::ItemPosProto* entry = update.add_addlist();
    entry->set_index(index);
    entry->mutable_item()->set_id(item.itemid());
    entry->mutable_item()->set_count(item.num());
    entry->mutable_item()->set_duration(100);
    return update;
}
