/*
 * Opens the mail list and the mail content window over a fake server and follows a mail from the
 * list through reading to collecting or deleting. SetUp fills one mailbox message that answers the
 * list request, while the contents of a mail are built from its id when it is read. Replies carry
 * a fixed server time, so the ages shown can be compared as exact text. Whether a collect request
 * is granted is set by a field that tests change between taps, and replies can be held back to see
 * what the client does before the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/PropConfig.h"
#include "engine/Log.h"
#include "game/Account.h"
#include "net/GameServer.h"
#include "social/MailManager.h"
#include "support/ui/MetaWindowTest.h"
#include "ui/meta/UIMail.h"
#include "ui/meta/UIMailContent.h"
#include "ui/meta/UIMailContentItem.h"
#include "ui/meta/UIMailItem.h"

namespace {

using proto::Message;

constexpr int kWood = 100001;
// Deliberately left out of the prop table that SetUp loads, which knows only the wood.
constexpr int kUnknownItem = 999999;

// The mail windows of the sample layouts over the fake server, whose mailbox holds a normal mail with an
// item to collect, a shop mail with coins and energy, and a read mail without attachments dated an hour
// in the future.
class MailWindowTest : public ui_test::MetaWindowTest {
protected:
    void SetUp() override {
        MetaWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetUpWindows({"uimail", "uimailcontent"}));
        PropConfig::Instance().Initialize(
            R"({"props":[{"id":100001,"name":"Wood","icon":"icon/wood","type":"prop","countslot":50}]})");
        auto login = game_test::LoginReply();
        login.set_energy(10);
        Account::Instance().OnLogin(login);
        // The result is not used; the call makes sure the manager exists before a window asks for
        // mail.
        MailManager::Instance();
        // Every reply carries this server time, so the ages do not depend on the wall clock.
        server.setServerTime(now);
        // Added oldest first, the reverse of the order the list must show, so a list that is not
        // sorted fails.
        AddMail("gift", 0, "From the team", now - 7200, true, false);
        AddMail("shop", MailManager::kShopMail, "Your purchase", now - 90, true, false);
        AddMail("note", 0, "Hello", now + 3600, false, true);
        server.On<Message::CS_Mail_List>([this](const auto&, auto& reply) { reply.Add(list); });
        server.On<Message::CS_Mail_Read>(
            [](const auto& request, auto& reply) { reply.Add(Read(request.mailid())); });
        // Reads getoneCode at the moment of the request, so a test can refuse one attachment and
        // grant the next. Mail id and index are echoed to tell the client which attachment the
        // answer is for.
        server.On<Message::CS_Mail_Getone>([this](const auto& request, auto& reply) {
            Message::SC_Mail_Getone answer;
            answer.set_code(getoneCode);
            answer.set_receivedmailid(request.mailid());
            answer.set_index(request.index());
            reply.Add(answer);
        });
        // Confirms all the ids asked for but leaves the mailbox message as it is, so a list
        // requested again would still hold the removed mail.
        server.On<Message::CS_Mail_Remove>([](const auto& request, auto& reply) {
            Message::SC_Mail_Remove answer;
            for (const auto& id : request.mailid()) answer.add_mailid(id);
            reply.Add(answer);
        });
    }
    void AddMail(const std::string& id, int type, const std::string& title, int64_t created, bool plug,
                 bool read) {
        proto::Mail* mail = list.add_mails();
        mail->set_mailid(id);
        mail->set_mailtype(type);
        mail->set_fromname("<i>Admin</i>");
        mail->set_title(title);
        // The field has 32 bits; the latest date used, 1'700'003'600, is below the limit of
        // 2'147'483'647.
        mail->set_createtime(static_cast<int32_t>(created));
        mail->set_hasplug(plug);
        mail->set_hasread(read);
    }
    static Message::SC_Mail_Read Read(const std::string& id) {
        Message::SC_Mail_Read reply;
        reply.set_mailid(id);
        reply.set_title("title of " + id);
        reply.set_content("text of " + id);
        if (id == "gift") {
            // The unknown item comes first, so the wood gets index 1 in the mail but is the first
            // row shown. A client that sent the row's position instead of the index would be
            // caught.
            for (int item : {kUnknownItem, kWood}) {
                proto::MailItem* attachment = reply.add_mailitems();
                attachment->set_itemid(item);
                attachment->set_num(3);
                // The entry is already added, so size minus one is its own position: 0, then 1.
                attachment->set_index(reply.mailitems_size() - 1);
            }
        }
        if (id == "shop") {
            // Gives type 1 with an amount of 10 at index 0 and type 3 with 30 at index 1. The
            // collecting test finds the first under coins and the second under energy.
            for (int type : {1, 3}) {
                proto::MailCoin* coin = reply.add_mailcoins();
                coin->set_type(type);
                coin->set_num(type * 10);
                coin->set_index(reply.mailcoins_size() - 1);
            }
        }
        return reply;
    }
    std::shared_ptr<UIMail> OpenList() {
        auto window = Open<UIMail>();
        if (!window) return nullptr;
        // Three is the number of mails SetUp adds; a test that changes the mailbox would have to
        // change this as well.
        EXPECT_TRUE(StepUntil([] { return MailManager::Instance().mailList.size() == 3; }));
        Frames(2);
        return window;
    }
    static UIMailItem* Row(const UIMail& window, int index) {
        engine::GameObject* cell = window.scrollView()->GetItem(index);
        return cell ? cell->GetComponent<UIMailItem>() : nullptr;
    }
    static std::vector<std::string> Titles(const UIMail& window) {
        std::vector<std::string> titles;
        // Goes by the data count but skips an index without a cell, so the result holds only rows
        // that are really there.
        for (int i = 0; i < window.scrollView()->DataCount(); ++i)
            if (UIMailItem* row = Row(window, i)) titles.push_back(row->m_txtName->text());
        return titles;
    }
    // Presses the row's read button and waits for the content window.
    std::shared_ptr<UIMailContent> ReadRow(const UIMail& window, int index) {
        // The row must exist, as its pointer is used unchecked. Rows are counted in the order
        // shown, newest first: 0 is "note", 1 "shop" and 2 "gift".
        TapAt(Row(window, index)->m_btnRead.get());
        EXPECT_TRUE(StepUntil([] {
            auto content = UIManager::Instance().GetWindow<UIMailContent>();
            // The text is filled in from the read answer, so a title that is no longer empty means
            // the answer has arrived. The earlier checks guard against a window that is not there
            // or not built yet.
            return content && content->ready() && content->title() && !content->title()->text().empty();
        }));
        Frames(2);
        return UIManager::Instance().GetWindow<UIMailContent>();
    }
    static UIMailContentItem* Attachment(const UIMailContent& window, int index) {
        engine::GameObject* cell = window.scrollView()->GetItem(index);
        return cell ? cell->GetComponent<UIMailContentItem>() : nullptr;
    }

    Message::SC_Mail_List list;
    int64_t now = 1'700'000'000;
    int getoneCode = 0;
};

TEST_F(MailWindowTest, TheListShowsNewestFirstPerTabAndAFutureMailAsJustSent) {
    auto window = OpenList();
    ASSERT_TRUE(window);
    EXPECT_EQ(Titles(*window), (std::vector<std::string>{"Hello", "Your purchase", "From the team"}));
    // The mail is dated 3600 s ahead, and its negative age is shown as 0. The others round down:
    // 90 s is 1 minute and 7200 s is 2 hours.
    EXPECT_EQ(Row(*window, 0)->m_txtTime->text(), "0 secs ago");
    EXPECT_EQ(Row(*window, 1)->m_txtTime->text(), "1 mins ago");
    EXPECT_EQ(Row(*window, 2)->m_txtTime->text(), "2 hours ago");
    EXPECT_EQ(Row(*window, 0)->m_txtFrom->text(), "<i>Admin</i>");
    EXPECT_FALSE(Row(*window, 0)->m_txtFrom->supportRichText());

    TapAt(window->shopTab());
    Frames(2);
    EXPECT_EQ(Titles(*window), std::vector<std::string>{"Your purchase"});
    // Choosing this tab also switches the shop tab off, or the shop mail would still be listed.
    TapAt(window->normalTab());
    Frames(2);
    EXPECT_EQ(Titles(*window), (std::vector<std::string>{"Hello", "From the team"}));
    TapAt(window->normalTab());  // both off: all mail again
    Frames(2);
    EXPECT_EQ(Titles(*window).size(), 3u);
}

TEST_F(MailWindowTest, AnItemTheTableDoesNotKnowIsLoggedAndLeftOutAndTheNextOneIsCollected) {
    auto window = OpenList();
    ASSERT_TRUE(window);
    // Started before the mail is read, because the unknown item is logged while the content window
    // is being filled.
    engine::Log::Capture log;
    auto content = ReadRow(*window, 2);
    ASSERT_TRUE(content);
    EXPECT_EQ(server.Requests<Message::CS_Mail_Read>().size(), 1u);
    EXPECT_EQ(content->title()->text(), "title of gift");
    EXPECT_EQ(content->content()->text(), "text of gift");
    EXPECT_TRUE(Shown(content->attachments()->gameObject().GetComponent<engine::ui::RectTransform>()));
    EXPECT_FALSE(Shown(content->deleteButton()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "999999"));
    // Only the wood is left; the unknown item takes up no empty row.
    ASSERT_EQ(content->scrollView()->DataCount(), 1);
    UIMailContentItem* wood = Attachment(*content, 0);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->m_txtNum->text(), "3");

    TapAt(wood->m_btnReceive.get());
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_Mail_Getone>().size() == 1; }));
    EXPECT_EQ(server.Requests<Message::CS_Mail_Getone>()[0].index(), 1);  // the wood's own index
    EXPECT_EQ(server.Requests<Message::CS_Mail_Getone>()[0].mailid(), "gift");
}

TEST_F(MailWindowTest, ACurrencyIsCreditedOnceAndOnlyWhenTheServerGrantsIt) {
    auto window = OpenList();
    ASSERT_TRUE(window);
    auto content = ReadRow(*window, 1);
    ASSERT_TRUE(content);
    ASSERT_EQ(content->scrollView()->DataCount(), 2);
    const int64_t coins = Account::Instance().coin;

    getoneCode = 3;  // refused
    TapAt(Attachment(*content, 0)->m_btnReceive.get());
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_Mail_Getone>().size() == 1; }));
    Frames(5);
    EXPECT_EQ(Account::Instance().coin, coins);

    getoneCode = 0;
    // Holds the answer back, so the frames that follow show what the client does on the tap alone.
    server.Hold();
    TapAt(Attachment(*content, 1)->m_btnReceive.get());  // energy
    const int energy = Account::Instance().energy;
    Frames(3);
    EXPECT_EQ(Account::Instance().energy, energy);  // nothing before the answer
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return Account::Instance().energy != energy; }));
    // The amount comes from the mail, type 3 with 3 * 10 = 30, since the collect answer carries
    // only a code, the mail id and the index.
    EXPECT_EQ(Account::Instance().energy, energy + 30);

    engine::Log::Capture log;
    TapAt(Attachment(*content, 1)->m_btnReceive.get());
    Frames(5);
    // The refused coins and the granted energy make two requests. The repeated tap adds none, so
    // it is stopped in the client before it reaches the server.
    EXPECT_EQ(server.Requests<Message::CS_Mail_Getone>().size(), 2u);
    EXPECT_EQ(Account::Instance().energy, energy + 30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "已经获取当前金币"));
}

TEST_F(MailWindowTest, AMailWithoutAttachmentsIsRemovedByItsDeleteButton) {
    auto window = OpenList();
    ASSERT_TRUE(window);
    auto content = ReadRow(*window, 0);
    ASSERT_TRUE(content);
    EXPECT_TRUE(Shown(content->deleteButton()));
    // The "note" mail has neither items nor coins, so the attachment area is off and the delete
    // button takes its place; for "gift" it is the other way round.
    EXPECT_FALSE(content->attachments()->gameObject().activeSelf());
    TapAt(content->deleteButton());
    ASSERT_TRUE(StepUntil([&] { return server.Requests<Message::CS_Mail_Remove>().size() == 1; }));
    EXPECT_EQ(server.Requests<Message::CS_Mail_Remove>()[0].mailid(0), "note");
    Frames(3);
    EXPECT_FALSE(UIManager::Instance().isUIShow<UIMailContent>());
    auto shown = UIManager::Instance().GetWindow<UIMail>();
    ASSERT_TRUE(shown);
    // The fake mailbox still holds "note", so its absence here comes from the client handling the
    // remove answer and not from a fresh list.
    EXPECT_EQ(Titles(*shown), (std::vector<std::string>{"Your purchase", "From the team"}));
}

}  // namespace
