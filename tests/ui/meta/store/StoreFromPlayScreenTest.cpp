/*
 * Plays one purchase through the real screens: log in with 130 coins, enter the home, open the
 * store, pick a pack and tap confirm until the coins no longer cover the price. Each screen is
 * reached by tapping the one before it, and Drawn waits until a window is both open and filled
 * before its parts are read or tapped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Account.h"
#include "support/ui/PlayScreenTest.h"
#include "support/ui/StoreScreens.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIBuyConfirm.h"
#include "ui/meta/UIStore.h"

namespace {

using play_screen_test::PlayScreenTest;
using store_test::Line;
using store_test::Row;
using store_test::TextOf;

// The sample pack's store reached as a player reaches it: from the play screen of the sample home.
class StoreFromPlayScreenTest : public PlayScreenTest {
protected:
    // Casts to a reference, so a part without a RectTransform throws std::bad_cast instead of
    // giving a wrong position.
    glm::vec2 At(const engine::Component& part) const {
        return testing_support::ScreenCentre(dynamic_cast<const engine::ui::RectTransform&>(part.transform()),
                                             uiCamera);
    }
    // Ready alone is not enough, since list rows may appear later; the caller's filled check names
    // a part that has to exist. It is a plain function pointer, so the lambdas passed in cannot
    // capture anything. Returns null after a timeout, having recorded a failure with the window's
    // name.
    template <class W>
    static std::shared_ptr<W> Drawn(bool (*filled)(const W&)) {
        std::shared_ptr<W> window;
        const bool ready = Until([&] {
            window = UIManager::Instance().GetWindow<W>();
            return window && window->ready() && UIManager::Instance().isUIShow<W>() && filled(*window);
        });
        EXPECT_TRUE(ready) << UIWindowType::Of<W>().name();
        return ready ? window : nullptr;
    }
};

TEST_F(StoreFromPlayScreenTest, TheSampleStoreListsItsPacksAndSellsACoinPackUntilTheCoinsRunShort) {
    auto reply = game_test::LoginReply();
    reply.set_coin(130);
    LogIn(reply);
    const auto screen = EnterHome();
    ASSERT_TRUE(screen);
    // Qualified because the At above hides the base class's version, which takes a screen and a
    // path.
    Tap(PlayScreenTest::At(*screen, "btn_store"));
    // Row 3 is the last of the four, so its presence is the sign that the list has been filled.
    const auto store = Drawn<UIStore>([](const UIStore& s) { return Row(s, 3) != nullptr; });
    ASSERT_TRUE(store);
    EXPECT_EQ(TextOf(store->coinsText()), "130");
    ASSERT_EQ(store->productList()->DataCount(), 4) << "the pass is not sold in the store";
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < 4; ++i)
        rows.emplace_back(TextOf(Row(*store, i)->nameText()), TextOf(Row(*store, i)->priceText()));
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Chest of Diamonds", "$  4.99"},
        {"Handful of Diamonds", "$  0.99"},
        {"Builder's Kit", "120 COINS"},
        {"Food Crate", "50 COINS"},
    };
    EXPECT_EQ(rows, expected);

    // Row 3 is the Food Crate at 50 coins, matching the last expected entry.
    Tap(At(*Row(*store, 3)->buyButton()));
    const auto dialog = Drawn<UIBuyConfirm>([](const UIBuyConfirm& d) { return Line(d, 1) != nullptr; });
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextOf(dialog->title()), "Food Crate");
    EXPECT_EQ(dialog->confirmButton()->text(), "50 COINS");
    ASSERT_EQ(dialog->scroll()->DataCount(), 2);
    EXPECT_EQ(std::make_pair(Line(*dialog, 0)->icon(), Line(*dialog, 0)->text()),
              std::make_pair(std::string("icon/item/beans"), std::string("5")));
    EXPECT_EQ(std::make_pair(Line(*dialog, 1)->icon(), Line(*dialog, 1)->text()),
              std::make_pair(std::string("icon/item/water"), std::string("5")));

    std::vector<int64_t> balances;
    // Starting from 130, two purchases at 50 leave 80 and then 30. The third tap finds 30 below
    // the price, so the balance stays and the dialog remains open.
    for (int i = 0; i < 3; ++i) {
        Tap(At(*dialog->confirmButton()));
        balances.push_back(Account::Instance().coin);
    }
    EXPECT_EQ(balances, (std::vector<int64_t>{80, 30, 30}));
    EXPECT_EQ(TextOf(store->coinsText()), "30");
    EXPECT_TRUE(UIManager::Instance().isUIShow<UIBuyConfirm>());
}

}  // namespace
