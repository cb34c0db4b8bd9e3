#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "framework/BaseInstance.h"
#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

class GameServer;

// The player's mailbox as the latest replies carried it: the headers newest first, split into normal and shop
// mail, the attachments of the mails read in this run, the mail being read, and the unread count behind the
// "mail" badge. Every change is a request; the replies redraw the mail windows.
class MailManager : public BaseInstance<MailManager> {
public:
    using MailPtr = std::shared_ptr<proto::Mail>;
    static constexpr int kShopMail = 1;

    // Registers the five reply handlers for the whole run.
    MailManager();
    ~MailManager();

    std::vector<MailPtr> mailList;
    std::vector<MailPtr> normalMailList;
    std::vector<MailPtr> shopMailList;
    std::set<std::string> readMails;
    // The mail shown in the content window; "" when none.
    std::string m_currentMaild;
    // First read wins.
    std::map<std::string, std::vector<proto::MailItem>> mailItemsList;
    std::map<std::string, std::vector<proto::MailCoin>> mailCoinList;

    void GetMailList();
    void ReadMail(const proto::Mail& mail);
    void GetOneAttackment(int index);
    // Asks for one currency of the mail being read; it is credited when the server grants it.
    void GetOneCoin(const proto::MailCoin& coin);
    void GetAllMailsAttachment();
    // Sends the removal and takes the mail out at once.
    void RemoveMail(const std::string& mailId);

    MailPtr GetMail(const std::string& mailId) const;
    MailPtr GetMail(int index) const;
    // The count of mailList when there is none.
    int IndexOfMail(const std::string& mailId) const;
    bool HasAttachment() const;
    int GetUnReadMailCount() const;
    void RefreshMailCategory();
    void RefreshRedSpot();

    // Reply handlers.
    void GetMailList(const proto::Message::SC_Mail_List& reply);
    void GetMailInfo(const proto::Message::SC_Mail_Read& reply);
    void GetMailAttachment(const proto::Message::SC_Mail_Getone& reply);
    void GetAllMailAttachment(const proto::Message::SC_Mail_Getall& reply);
    void RemoveMailMsg(const proto::Message::SC_Mail_Remove& reply);

    // Present without a caller.
    void RegisterListener();
    void UnregisterListener();
    void RegisterMsg() { RegisterListener(); }
    void Clear();
    int GetInviteRewardAmount() const { return 0; }
    void ChangeAutoDel(int) {}
    // An unsent bag update putting the item in the first empty pocket (or backpack) slot; nothing when full.
    std::optional<proto::BagUpdateProto> AddItemToBag(const proto::MailItem& item) const;

private:
    void SortNewestFirst();

    struct PendingCoin {
        std::string mailId;
        proto::MailCoin coin;
    };
    // Currencies asked for and not answered yet.
    std::vector<PendingCoin> m_PendingCoins;

    // The connection the handlers were registered with.
    engine::Ref<GameServer> m_Server;
};
