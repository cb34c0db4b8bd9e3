/*
 * Drives the store window, its purchase dialog and the reward tooltip with injected taps, then
 * checks the drawn texts, the account's coins, the log and the broadcast events. A test logs in,
 * opens the store and taps a row's buy button in that order, because the balance must be set
 * before it is drawn and a row must be drawn before it can be hit. Rows are addressed by their
 * position in the sorted store list, not by guid: index 2 is guid 18. The managers are singletons,
 * so a loop that reuses the fixture closes its windows or resets what the previous case left.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/PropConfig.h"
#include "config/RechargeConfig.h"
#include "config/TextConfig.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "game/Account.h"
#include "platform/http/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/Frames.h"
#include "support/PointerGestures.h"
#include "support/game/GameTestSupport.h"
#include "support/ui/ServerWindowTest.h"
#include "support/ui/StoreScreens.h"
#include "ui/gameplay/UIGoodInfoTips.h"
#include "ui/meta/PaymentManager.h"
#include "ui/meta/UIBuyConfirm.h"
#include "ui/meta/UIStore.h"
#include "ui/meta/UIStoreItem.h"
#include "ui/meta/UIStoreItemScript.h"
#include "ui/meta/VipManager.h"

namespace {

using engine::Log;
using engine::LogLevel;
using store_test::Line;
using store_test::Row;
using store_test::TextOf;
using testing_support::FakeGameServer;

// The store list of this catalogue: Crate (money, order 2), Handful (money, order 5), Builder (coins, 50),
// Odd (coins, a price that is not a number). The VIP pass and the other store's pack are not listed.
constexpr const char* kCatalogue = R"({"recharges":[
    {"guid":1,"name":"Handful","description":"100 diamonds","platform":"google_play","type":0,"order":5,
     "diamond":100,"price":"0.99","propid":"100001:2|100002:1","icon":"icon/store/handful"},
    {"guid":2,"name":"Crate","description":"nothing","platform":"google_play","type":0,"order":2,
     "diamond":0,"price":"4.99","propid":""},
    {"guid":18,"name":"Builder","description":"wood","platform":"google_play","type":1,"daynum":1,
     "price":"50","propid":"100001:3"},
    {"guid":19,"name":"Odd","description":"unknown reward","platform":"google_play","type":1,"daynum":2,
     "price":"lots","propid":"999:4"},
    {"guid":26,"name":"Pass","platform":"google_play","type":2,"daynum":30,"price":"300"},
    {"guid":40,"name":"Elsewhere","platform":"other_store","type":0,"order":1,"price":"1.99"}]})";

// The first scene with the store, dialog, tooltip and floating-tip layouts, the catalogue above, and a player
// logged in against a fake game server on loopback, with the recharge reply handler registered as the
// game manager registers it at start. Pointers are injected at the screen centres of the layouts' parts.
class StoreWindowTest : public ui_test::ServerWindowTest,
                        protected testing_support::PointerGestures<StoreWindowTest> {
    // The gesture base is instantiated with this class and can call down into it; friendship lets
    // it reach the protected members.
    friend class testing_support::PointerGestures<StoreWindowTest>;

protected:
    void SetUp() override {
        ServerWindowTest::SetUp();
        // Only these two ids have item rows, so the reward 999 of the Odd pack is an unknown item
        // in the dialog and tooltip tests.
        PropConfig::Instance().Initialize(R"({"props":[
            {"id":100001,"name":"Wood","type":"prop","icon":"icon/wood","countslot":50},
            {"id":100002,"name":"Stone","type":"prop","icon":"icon/stone","countslot":50}]})");
        // The coin text starts with a space because the price is put directly in front of it: "50"
        // and " COINS" give "50 COINS".
        TextConfig::Instance().Initialize(R"({"texts":[
            {"ID":"COIN_FUNCATION","VALUE_EN":" COINS"},{"ID":"Purchase_success","VALUE_EN":"Purchase complete."}]})");
        RechargeConfig::Instance().Initialize(kCatalogue);
        for (const char* layout : {"ui/window/uistore.prefab", "ui/window/uibuyconfirm.prefab",
                                   "ui/window/uitipsfordragging.prefab", "ui/window/uiempty.prefab",
                                   "ui/widget/uifloattipitem.prefab"})
            AddSampleLayout(layout);
        // The tables and layouts above are in place before the scene starts; add new ones above
        // this call.
        Start();
        payment::PaymentManager::Instance().Init();
    }
    // Hands the stock login reply to the account directly, with just the coins changed. It may be
    // called again within a test to reset the balance, as the coin pack test does for its cases.
    void LogIn(int64_t coins) {
        auto reply = game_test::LoginReply();
        reply.set_coin(coins);
        Account::Instance().OnLogin(reply);
    }

    // Opens the store as the store buttons do, with no arguments, and waits until its rows are drawn.
    std::shared_ptr<UIStore> OpenStore() {
        ui().Do<UIStore>(UICmd::Open, Args{});
        auto store = ui().GetWindow<UIStore>();
        // EXPECT is used because an ASSERT cannot return from a function that yields a value. A
        // failed wait is recorded but the pointer is still returned, so callers assert on it
        // themselves.
        EXPECT_TRUE(store && FramesUntil([&] { return store->ready() && Row(*store, 0); }));
        Frame();
        return store;
    }
    // The player taps a row's buy button; the dialog it opens, once drawn.
    std::shared_ptr<UIBuyConfirm> Buy(const UIStore& store, int index) {
        UIStoreItem* row = Row(store, index);
        EXPECT_TRUE(row && row->buyButton());
        // The EXPECT above does not stop the function, so this guard keeps a missing row or button
        // from being dereferenced.
        if (!row || !row->buyButton()) return nullptr;
        Tap(At(row->buyButton()->gameObject().transform()));
        auto dialog = ui().GetWindow<UIBuyConfirm>();
        // The window object can exist before its layout is drawn, so both readiness and visibility
        // are awaited before a caller reads its texts or taps its buttons.
        EXPECT_TRUE(dialog && FramesUntil([&] { return dialog->ready() && ui().isUIShow<UIBuyConfirm>(); }));
        Frame();
        return dialog;
    }
    // Turns a part into the screen point to press. The cast to a reference throws if the transform
    // is not a RectTransform, so a wrong part fails the test instead of sending a tap elsewhere.
    glm::vec2 At(const engine::Transform& t) const {
        return testing_support::ScreenCentre(dynamic_cast<const engine::ui::RectTransform&>(t), uiCamera);
    }
};

// Crate comes before Handful because its order 2 is below 5, although its guid is higher. The
// other store's pack has order 1 and would lead the list if the platform were not filtered.
TEST_F(StoreWindowTest, TheStoreListsMoneyPacksThenCoinPacksAndEachBuyButtonOpensItsPack) {
    LogIn(75);
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(TextOf(store->coinsText()), "75");
    // Of the six catalogue entries, guid 26 drops out by its type and guid 40 by its platform.
    ASSERT_EQ(store->productList()->DataCount(), 4);
    struct Expected {
        const char* name;
        const char* content;
        const char* price;
        const char* num;  // written for money packs only
    };
    // A row writes two spaces after the dollar sign, while the dialog's button below writes none.
    // A price that is not a number is shown as it stands, and a money pack with no diamonds still
    // shows "0".
    const Expected rows[] = {
        {"Crate", "nothing", "$  4.99", "0"},
        {"Handful", "100 diamonds", "$  0.99", "100"},
        {"Builder", "wood", "50 COINS", ""},
        {"Odd", "unknown reward", "lots COINS", ""},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const UIStoreItem* row = Row(*store, i);
        ASSERT_TRUE(row);
        const Expected& e = rows[i];
        EXPECT_EQ(TextOf(row->nameText()), e.name);
        EXPECT_EQ(TextOf(row->contentText()), e.content);
        EXPECT_EQ(TextOf(row->priceText()), e.price);
        EXPECT_EQ(TextOf(row->numText()), e.num);
    }
    // A redraw leaves each buy button one listener.
    ui().Do<UIStore>(UICmd::Refresh, Args{});
    ui().Do<UIStore>(UICmd::Refresh, Args{});
    // The row has been drawn at least three times by now, on opening and on both refreshes. Adding
    // a listener without removing the old one would leave several, and one tap would then run the
    // handler several times.
    EXPECT_EQ(Row(*store, 2)->buyButton()->onClick().GetListenerCount(), 1);

    const auto dialog = Buy(*store, 2);
    ASSERT_TRUE(dialog);
    // The row passes just its list index; the dialog's title, price and guid must then match the
    // pack at that index.
    EXPECT_EQ(dialog->data(), (Args{2}));
    EXPECT_EQ(TextOf(dialog->title()), "Builder");
    EXPECT_EQ(dialog->confirmButton()->text(), "50 COINS");
    EXPECT_TRUE(dialog->isCoin());
    EXPECT_EQ(dialog->guid(), 18);
    EXPECT_TRUE(ui().isUIShow<UIStore>()) << "the dialog opens over the store";

    // Cancelling and then buying a money pack shows that the reopened dialog drops the coin state
    // of the pack before it.
    Tap(At(dialog->cancelButton()->gameObject().transform()));
    EXPECT_FALSE(ui().isUIShow<UIBuyConfirm>());
    const auto again = Buy(*store, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->confirmButton()->text(), "$0.99");
    EXPECT_FALSE(again->isCoin());
}

// A propid such as "100001:2|100002:1" becomes one line per item, in the order written, with the
// item's icon and count. Diamonds follow as a last line when there are some, so Handful has three
// lines and Crate, with no items and 0 diamonds, has none.
TEST_F(StoreWindowTest, TheDialogListsTheRewardsThenTheDiamonds) {
    LogIn(0);
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    struct Case {
        int index;
        std::vector<std::pair<std::string, std::string>> lines;  // icon, text
    };
    // The longest list comes first, so cells left over from it would show up as a wrong count in
    // the shorter ones that follow.
    const Case cases[] = {
        {1, {{"icon/wood", "2"}, {"icon/stone", "1"}, {"icon/prop/money_gold", "100"}}},
        {0, {}},
        {2, {{"icon/wood", "3"}}},
        {3, {{"", "4"}}},  // a reward the item table lacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The dialog opens over the store, so the previous one is closed before the next row is
        // tapped.
        ui().Do<UIBuyConfirm>(UICmd::Close, Args{});
        const auto dialog = Buy(*store, c.index);
        ASSERT_TRUE(dialog);
        // A fatal check, because the loop below reads as many lines as the case expects.
        ASSERT_EQ(dialog->scroll()->DataCount(), static_cast<int>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const UIStoreItemScript* line = Line(*dialog, static_cast<int>(i));
            ASSERT_TRUE(line) << i;
            EXPECT_EQ(std::make_pair(line->icon(), line->text()), c.lines[i]) << i;
        }
    }

    // Without arguments, or with an index outside the store list, the dialog stays as it was.
    const auto dialog = ui().GetWindow<UIBuyConfirm>();
    Log::Capture log;
    ui().Do<UIBuyConfirm>(UICmd::Refresh, Args{});
    ui().Do<UIBuyConfirm>(UICmd::Refresh, nullptr);
    // The list has indexes 0 to 3, which makes 4 the first one past its end.
    ui().Do<UIBuyConfirm>(UICmd::Refresh, Args{4});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the index of arrage is out of range index = 4"));
    EXPECT_EQ(TextOf(dialog->title()), "Odd");
    EXPECT_EQ(dialog->guid(), 19);
    EXPECT_EQ(dialog->index(), 3);
    EXPECT_EQ(dialog->scroll()->DataCount(), 1);
}

TEST_F(StoreWindowTest, HoldingARewardLineShowsItsTooltipWhereItWasPressed) {
    LogIn(0);
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    const auto dialog = Buy(*store, 1);
    ASSERT_TRUE(dialog);
    // Handful's lines are wood at 0, stone at 1 and the diamonds at 2.
    const glm::vec2 stone = At(Line(*dialog, 1)->transform());
    Down(stone);
    const auto tip = ui().GetWindow<UIGoodInfoTips>();
    ASSERT_TRUE(tip && ui().isUIShow<UIGoodInfoTips>());
    // The tooltip is given the item id and the pressed screen point. The point is compared
    // exactly, without a tolerance, so it has to be passed on unchanged.
    ASSERT_EQ(tip->data().size(), 2u);
    EXPECT_EQ(tip->data()[0].GetInt(), 100002);
    ASSERT_TRUE(tip->data()[1].As<glm::vec2>());
    EXPECT_EQ(*tip->data()[1].As<glm::vec2>(), stone);
    Up(stone);
    EXPECT_FALSE(ui().isUIShow<UIGoodInfoTips>());

    const glm::vec2 diamonds = At(Line(*dialog, 2)->transform());
    Down(diamonds);
    EXPECT_FALSE(ui().isUIShow<UIGoodInfoTips>()) << "the diamond line has no press handlers";
    Up(diamonds);

    // The same cells drawn for a pack whose reward has no item row: no tooltip either.
    Tap(At(dialog->cancelButton()->gameObject().transform()));
    const auto odd = Buy(*store, 3);
    ASSERT_TRUE(odd);
    Down(At(Line(*odd, 0)->transform()));
    EXPECT_FALSE(ui().isUIShow<UIGoodInfoTips>());
}

// The price is compared with the balance and taken at the moment of the tap, without waiting for
// the server: 49 is below 50 and stays 49, while 50 is enough and becomes 0. The price "lots"
// counts as 0, so that purchase goes through and the 5 coins remain.
TEST_F(StoreWindowTest, ConfirmingACoinPackTakesItsPriceWhenTheCoinsSuffice) {
    struct Case {
        const char* what;
        int64_t coins;
        int index;
        int64_t after;
        bool requested;
    };
    const Case cases[] = {
        {"one coin short", 49, 2, 49, false},
        {"exactly the price", 50, 2, 0, true},
        {"a price that is not a number costs nothing", 5, 3, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets its own balance, since the account keeps what the previous purchase left.
        LogIn(c.coins);
        const auto store = OpenStore();
        ASSERT_TRUE(store);
        const auto dialog = Buy(*store, c.index);
        ASSERT_TRUE(dialog);
        // The capture begins after the dialog is drawn, so what it holds comes from the confirming
        // tap onwards.
        Log::Capture log;
        Tap(At(dialog->confirmButton()->gameObject().transform()));
        EXPECT_EQ(Account::Instance().coin, c.after);
        EXPECT_EQ(TextOf(store->coinsText()), std::to_string(c.after)) << "the store shows the new balance";
        // The shortage error and the request line exclude each other, so one flag decides both
        // checks.
        EXPECT_EQ(log.Contains(LogLevel::Error, "金币不够！！！"), !c.requested);
        const std::string request = "no request asks the server for pack " + std::to_string(dialog->guid());
        EXPECT_EQ(log.Contains(LogLevel::Warning, request), c.requested);
        EXPECT_TRUE(ui().isUIShow<UIBuyConfirm>()) << "the dialog stays open";
        // Both windows are closed so that the next case opens a freshly drawn store with its own
        // balance.
        ui().Do<UIBuyConfirm>(UICmd::Close, Args{});
        ui().Do<UIStore>(UICmd::Close, Args{});
    }
}

TEST_F(StoreWindowTest, ConfirmingAMoneyPackAsksForItAndTakesNoCoins) {
    // 500 coins would cover any coin price in the catalogue, so a deduction made by mistake would
    // show in the balance.
    LogIn(500);
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    const auto dialog = Buy(*store, 1);
    ASSERT_TRUE(dialog);
    Log::Capture log;
    Tap(At(dialog->confirmButton()->gameObject().transform()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no request asks the server for pack 1"));
    EXPECT_EQ(Account::Instance().coin, 500);
    EXPECT_TRUE(ui().isUIShow<UIBuyConfirm>());
}

// Appends its name to a shared list each time its event is raised, so the order across names shows.
struct NamedRecorder {
    // Keeps a pointer to the list, which must therefore outlive the recorder.
    NamedRecorder(std::string eventName, std::vector<std::string>& into)
        : name(std::move(eventName)), log(&into) {
        BroadcastEvent::Register(name, BroadcastEventHandler(this, &NamedRecorder::On));
    }
    // Unregistering builds a second handler from the same object and method, which is how the
    // registered one is identified.
    ~NamedRecorder() { BroadcastEvent::Unregister(name, BroadcastEventHandler(this, &NamedRecorder::On)); }
    // The registered handler holds this object's address. A copy would not be registered itself,
    // yet its destructor would try to unregister.
    NamedRecorder(const NamedRecorder&) = delete;
    NamedRecorder& operator=(const NamedRecorder&) = delete;
    void On(const Args& args) {
        log->push_back(name);
        // Holds the arguments of the latest event alone; earlier ones are overwritten.
        last = args;
    }
    std::string name;
    std::vector<std::string>* log;
    Args last;
};

// Follows a recharge result from a heartbeat reply through the payment handler to the events, the
// floating tip and the stored VIP times. A success raises the menu event first and then those that
// fit the pack; a failure raises none.
TEST_F(StoreWindowTest, TheRechargeReplyFromTheServerEndsThePurchaseAndAnnouncesIt) {
    const std::string menu = EventConst::MAIN_MENU_UPDATE;
    const std::string first = EventConst::RECHARGE_CLOSE_FIRST_RECHARGE;
    const std::string vip = EventConst::RECHARGE_UPDATE_VIP_STATE;
    struct Case {
        const char* what;
        int code;
        int guid;
        std::vector<std::string> events;
        const char* error;  // an error line the reply writes, if any
    };
    // Success with a known coin pack also closes the offer and updates the VIP state, while a
    // money pack updates the menu alone. The unknown guid 77 still counts as a success, but its
    // lookup writes an error with the number joined to the text.
    const std::vector<Case> cases{
        {"a coin pack that closes the first-recharge offer", 0, 18, {menu, first, vip}, "购买成功"},
        {"a money pack", 0, 1, {menu}, nullptr},
        {"a VIP grant without a pack", 0, -1, {menu, vip}, "购买成功"},
        {"a pack the catalogue lacks", 0, 77, {menu}, "GetRecharge index error77"},
        {"a failure", 5, 18, {}, "充值失败！"},
    };
    LogIn(120);
    // Nothing is in flight before the first post either, so the post count is checked as well to
    // be sure the login traffic has started and finished.
    ASSERT_TRUE(
        StepUntil([&] { return platform::HttpClient::Shared().inFlight() == 0 && server.postCount() > 0; }));
    // Expected VIP time after each case. It rises by one per success, so a reply that was not
    // applied is told apart from the one before.
    int64_t vipTime = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the recorders, so that they are destroyed and unregistered while the
        // list still exists.
        std::vector<std::string> events;
        NamedRecorder menuEvent(menu, events), firstEvent(first, events), vipEvent(vip, events);
        // Without this, the failure case would find the tip of the success before it instead of
        // none.
        game_test::ForgetFloatTips();
        ui().Init();
        // Marks a purchase as running so the reply's effect can be seen: a success clears the flag
        // and a failure leaves it set.
        payment::PaymentManager::Instance().setInProcess(true);
        proto::Message::SC_Recharge reply;
        reply.set_code(c.code);
        reply.set_guid(c.guid);
        // The four successes carry 1 to 4. The failure carries 9999, which must not be stored, so
        // 4 is still expected after it.
        reply.set_viptime(c.code == 0 ? ++vipTime : 9999);
        reply.set_sviptime(c.code == 0 ? vipTime + 100 : 9999);
        // The server answers the next heartbeat with the result.
        auto sent = std::make_shared<std::atomic<bool>>(false);
        // The handler owns a copy of the reply and a share of the flag, because it can stay
        // registered after this pass of the loop has ended.
        server.On<proto::Message::CS_Mail_Sync>([reply, sent](const auto&, FakeGameServer::Reply& out) {
            // The exchange returns the old value, so the first heartbeat alone gets the result and
            // later ones get nothing added.
            if (!sent->exchange(true)) out.Add(reply);
        });
        Log::Capture log;
        // The flag turns true while the server is still building its answer, so the client's
        // request must also have completed.
        ASSERT_TRUE(
            StepUntil([&] { return sent->load() && platform::HttpClient::Shared().inFlight() == 0; }));
        Frame(2);
        EXPECT_EQ(events, c.events);
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
        }
        EXPECT_EQ(payment::PaymentManager::Instance().inProcess(), c.code != 0);
        EXPECT_EQ(game_test::LastFloatTip(),
                  c.code == 0 ? std::optional<std::string>("Purchase complete.") : std::nullopt);
        EXPECT_EQ(VipManager::Instance().vipTime(), vipTime) << "a failure keeps the times";
        if (!events.empty()) {
            // The menu event carries the balance, still the 120 from the login: the reply itself
            // takes no coins.
            EXPECT_EQ(menuEvent.last, (Args{int64_t{120}, false}));
        }
    }
}

}  // namespace
