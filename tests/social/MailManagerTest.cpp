/*
 * Runs the mail manager against a scripted server and checks what it leaves behind: the mail
 * lists, unread count, red spot, bags and content window. SetUp logs in; a test then scripts a
 * reply with Answer, calls the manager and lets Exchange step until the replies have been handled.
 * The reply has to be scripted before those steps run, because the request is answered during
 * them.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/Account.h"
#include "game/InventoryManager.h"
#include "game/PropVO.h"
#include "net/GameServer.h"
#include "scene/WorldManager.h"
#include "social/MailManager.h"
#include "support/game/GameNetTestSupport.h"
#include "ui/framework/RedSpot.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIMailContent.h"

namespace {

using proto::Message;

class MailManagerTest : public game_test::GameNetTest {
protected:
    // The login is answered while stepping, so its reply is scripted first and the wait lasts
    // until the account exists. A fatal failure here makes gtest skip the test body.
    void SetUp() override {
        GameNetTest::SetUp();
        server.Answer<Message::CS_Login>(game_test::LoginReply());
        Account::Instance().Login();
        ASSERT_TRUE(StepUntil([] { return Account::self() != nullptr; }));
    }
    static MailManager& mail() { return MailManager::Instance(); }

    // The defaults make an unread mail of type 0 with no attachments. Type 1 is the kind the tests
    // expect in shopMailList.
    static proto::Mail Header(const std::string& id, int createtime, int type = 0, bool read = false,
                              bool plug = false, bool got = false) {
        proto::Mail header;
        header.set_mailid(id);
        header.set_createtime(createtime);
        header.set_mailtype(type);
        header.set_hasread(read);
        header.set_hasplug(plug);
        header.set_hasget(got);
        return header;
    }
    // Sends `request` as the mail window would and steps until the scripted reply has been handled.
    template <class Request>
    void Exchange(const Request& request) {
        // Counted before Send so that an earlier post cannot satisfy the wait. Without this
        // condition the wait could end at once, while nothing is in flight yet.
        const size_t posts = server.postCount();
        GameServer::Instance().Send(request);
        ASSERT_TRUE(StepUntil([&] {
            return server.postCount() > posts && platform::HttpClient::Shared().inFlight() == 0 &&
                   GameServer::Instance().pendingMessages() == 0;
        }));
    }
    void List(const std::vector<proto::Mail>& headers) {
        Message::SC_Mail_List reply;
        for (const proto::Mail& header : headers) *reply.add_mails() = header;
        server.Answer<Message::CS_Mail_List>(reply);
        mail().GetMailList();
        Exchange(Message::CS_Mail_Sync());
    }
    // The mail is opened by id alone, and the id is taken from the reply so that request and
    // answer name the same mail.
    void Read(const Message::SC_Mail_Read& reply) {
        server.Answer<Message::CS_Mail_Read>(reply);
        proto::Mail header;
        header.set_mailid(reply.mailid());
        mail().ReadMail(header);
        Exchange(Message::CS_Mail_Sync());
    }
    static std::vector<std::string> Ids(const std::vector<MailManager::MailPtr>& list) {
        std::vector<std::string> ids;
        for (const auto& header : list) ids.push_back(header->mailid());
        return ids;
    }
    static bool Badge() { return WorldManager::Instance().redSpotMgr.GetRedSpot("mail")->IsActive(); }
};

TEST_F(MailManagerTest, TheListIsNewestFirstSplitByKindAndDrivesTheBadge) {
    // Times order the list as 300, 200, 100, and equal times keep the order of the reply: b before
    // e, c before d. Only a and c are unread, which gives the count of 2.
    List({Header("a", 100), Header("b", 300, 1, true), Header("c", 200), Header("d", 200, 0, true),
          Header("e", 300, 0, true)});
    EXPECT_EQ(Ids(mail().mailList), (std::vector<std::string>{"b", "e", "c", "d", "a"}));
    EXPECT_EQ(Ids(mail().shopMailList), std::vector<std::string>{"b"});
    EXPECT_EQ(Ids(mail().normalMailList), (std::vector<std::string>{"e", "c", "d", "a"}));
    EXPECT_EQ(mail().GetUnReadMailCount(), 2);
    EXPECT_TRUE(Badge());

    // An unknown id and an index outside 0 to 4 both give null, whereas IndexOfMail reports an
    // unknown id as the list size, here 5.
    EXPECT_EQ(mail().GetMail("zz"), nullptr);
    EXPECT_EQ(mail().GetMail(5), nullptr);
    EXPECT_EQ(mail().GetMail(-1), nullptr);
    EXPECT_EQ(mail().GetMail(1)->mailid(), "e");
    EXPECT_EQ(mail().IndexOfMail("c"), 2);
    EXPECT_EQ(mail().IndexOfMail("zz"), 5);

    // A new list replaces the old one: the unread a and c are gone, so the count falls from 2 to 0
    // and the badge goes out.
    List({Header("x", 1, 0, true)});
    EXPECT_EQ(mail().GetUnReadMailCount(), 0);
    EXPECT_FALSE(Badge());
}

TEST_F(MailManagerTest, AReadMailWithAttachmentsStopsCountingOnceReadAndKeepsItsFirstAttachments) {
    List({Header("m1", 10, 0, true, true, false), Header("m2", 20, 0, true, true, true)});
    EXPECT_EQ(mail().GetUnReadMailCount(), 1);  // read before, its attachments still waiting

    Message::SC_Mail_Read reply;
    reply.set_mailid("m1");
    reply.set_content("Your reward");
    proto::MailItem* item = reply.add_mailitems();
    item->set_itemid(game_test::kWood);
    item->set_num(5);
    Read(reply);
    EXPECT_EQ(mail().GetUnReadMailCount(), 0);
    EXPECT_EQ(mail().m_currentMaild, "m1");
    EXPECT_TRUE(mail().readMails.count("m1"));
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIMailContent>());

    // A second reply for the same mail does not overwrite the stored attachments, so the number
    // stays 5 and does not become 99.
    reply.mutable_mailitems(0)->set_num(99);
    Read(reply);
    EXPECT_EQ(mail().mailItemsList.at("m1").at(0).num(), 5);

    Message::SC_Mail_Read refused;
    refused.set_code(4);
    refused.set_mailid("m2");
    Read(refused);
    EXPECT_EQ(mail().m_currentMaild, "m1");
    EXPECT_FALSE(mail().readMails.count("m2"));
}

TEST_F(MailManagerTest, ACollectedAttachmentGoesIntoTheBagsAndAMailToDeleteIsRemoved) {
    List({Header("keep", 50, 0, false, true), Header("gone", 40, 0, true, true), Header("gone", 30)});
    Message::SC_Mail_Read opened;
    // Opening keep makes it the current mail and shows the content window, the two things the end
    // of the test expects to be cleared.
    opened.set_mailid("keep");
    Read(opened);

    Message::SC_Mail_Getone collected;
    collected.set_receivedmailid("keep");
    proto::BagUpdateProto* update = collected.add_receivedmailitems();
    update->set_uuid(game_test::kPocketsUuid);
    proto::ItemPosProto* added = update->add_addlist();
    added->set_index(0);
    added->mutable_item()->set_id(game_test::kWood);
    added->mutable_item()->set_count(5);
    server.Answer<Message::CS_Mail_Getone>(collected);
    mail().GetOneAttackment(0);
    Exchange(Message::CS_Mail_Sync());
    EXPECT_EQ(server.Requests<Message::CS_Mail_Getone>().back().mailid(), "keep");
    const auto wood = InventoryManager::Instance().pockets()->Find(0);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->count(), 5);
    EXPECT_EQ(mail().mailList.size(), 3u);

    collected.set_receivedmailid("gone");
    collected.set_needdel(true);
    // The reply object is reused, so its wood is cleared or it would be sent to the bags again.
    collected.clear_receivedmailitems();
    server.Answer<Message::CS_Mail_Getone>(collected);
    mail().GetOneAttackment(1);
    Exchange(Message::CS_Mail_Sync());
    Exchange(Message::CS_Mail_Sync());  // carries the removal the reply asked for
    const auto removals = server.Requests<Message::CS_Mail_Remove>();
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0].mailid(0), "gone");
    // Both headers of the repeated id went; the content window closed.
    EXPECT_EQ(Ids(mail().mailList), std::vector<std::string>{"keep"});
    EXPECT_EQ(mail().m_currentMaild, "");
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIMailContent>());
}

TEST_F(MailManagerTest, RefusedRepliesChangeNothing) {
    List({Header("a", 10, 0, false, true)});
    Message::SC_Mail_Getone refusedOne;
    refusedOne.set_code(2);
    refusedOne.set_receivedmailid("a");
    // With needdel set, a manager that ignored the code would ask for the removal of a, and the
    // check on CS_Mail_Remove would catch it.
    refusedOne.set_needdel(true);
    Message::SC_Mail_Getall refusedAll;
    refusedAll.set_code(2);
    server.Answer<Message::CS_Mail_Getone>(refusedOne);
    server.Answer<Message::CS_Mail_Getall>(refusedAll);
    mail().GetOneAttackment(0);
    mail().GetAllMailsAttachment();
    Exchange(Message::CS_Mail_Sync());
    EXPECT_EQ(Ids(mail().mailList), std::vector<std::string>{"a"});
    EXPECT_TRUE(server.Requests<Message::CS_Mail_Remove>().empty());

    // The code is left at zero here, so the mail in the reply reaches the list. It has no
    // attachments, which leaves the next collect-all nothing to ask for.
    Message::SC_Mail_Getall all;
    *all.add_unreceivedmails() = Header("b", 5, 1);
    server.Answer<Message::CS_Mail_Getall>(all);
    mail().GetAllMailsAttachment();
    Exchange(Message::CS_Mail_Sync());
    EXPECT_EQ(Ids(mail().shopMailList), std::vector<std::string>{"b"});

    // Nothing left to collect: nothing asked.
    engine::Log::Capture log;
    const size_t asked = server.Requests<Message::CS_Mail_Getall>().size();
    mail().GetAllMailsAttachment();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有附件可以领取"));
    // A request wrongly queued by the call above would go out with this exchange, so the count is
    // compared after it.
    Exchange(Message::CS_Mail_Sync());
    EXPECT_EQ(server.Requests<Message::CS_Mail_Getall>().size(), asked);
}

TEST_F(MailManagerTest, AnItemFromMailGoesToTheFirstFreePocket) {
    // The returned update is checked directly, with no server reply involved. The mail item
    // carries only an id and a number, so the duration of 100 is filled in by AddItemToBag.
    const auto update = mail().AddItemToBag([] {
        proto::MailItem item;
        item.set_itemid(game_test::kStone);
        item.set_num(3);
        return item;
    }());
    ASSERT_TRUE(update);
    EXPECT_EQ(update->uuid(), game_test::kPocketsUuid);
    EXPECT_EQ(update->addlist(0).index(), 0);
    EXPECT_EQ(update->addlist(0).item().count(), 3);
    EXPECT_EQ(update->addlist(0).item().duration(), 100);
}

}  // namespace
