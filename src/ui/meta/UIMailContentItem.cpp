/*
 * Draws one attachment row and collects it when pressed. Items and coins share one run of indexes:
 * those below the item count are items, and the rest are coins, counted on from there. Bind copies
 * both lists of the current mail into the row, Refresh draws from these copies, and ReceiveItem
 * marks the copy and the mail service's stored entry before it sends the request and redraws.
 */
#include "ui/meta/UIMailContentItem.h"

#include <algorithm>

#include "config/PropConfig.h"
#include "engine/GameObject.h"
#include "framework/Debugger.h"
#include "framework/Util.h"
#include "game/InventoryManager.h"
#include "game/PropUtil.h"
#include "social/MailManager.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIUtil.h"

namespace {

// Finds an entry by its own index() and not by its place in the vector, because ShownItems may
// leave entries out: with the middle one of three dropped, row 1 holds the third. Returns null for
// an unknown mail or entry. The pointer leads into the service's vector, so it is for immediate
// use only.
template <class T>
T* Stored(std::map<std::string, std::vector<T>>& lists, const std::string& mailId, int index) {
    const auto it = lists.find(mailId);
    if (it == lists.end()) return nullptr;
    const auto found = std::find_if(it->second.begin(), it->second.end(),
                                    [&](const T& entry) { return entry.index() == index; });
    return found == it->second.end() ? nullptr : &*found;
}

}  // namespace

// Keeps the stored order, and gives an empty list for a mail that has nothing stored.
std::vector<proto::MailItem> UIMailContentItem::ShownItems(const std::string& mailId, bool log) {
    const auto& stored = MailManager::Instance().mailItemsList;
    const auto it = stored.find(mailId);
    std::vector<proto::MailItem> shown;
    if (it == stored.end()) return shown;
    for (const proto::MailItem& item : it->second) {
        if (PropConfig::Instance().GetItem(item.itemid())) {
            shown.push_back(item);
            continue;
        }
        if (log)
            Debugger::LogError("mail " + mailId + ": attachment item " + std::to_string(item.itemid()) +
                               " is not in the item table; left out");
    }
    return shown;
}

// Runs from Awake or from the first Refresh, whichever comes first. The flag keeps the click
// listener single; a second one would run ReceiveItem twice for one press.
void UIMailContentItem::Bind() {
    if (m_Bound) return;
    m_Bound = true;
    engine::GameObject* go = &gameObject();
    m_panelDurable = engine::Ref<engine::GameObject>(Util::Child(go, "panel_durable"));
    m_txtNum = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(go, "txt_num"));
    m_imgItem = engine::Ref<engine::ui::Image>(Util::Get<engine::ui::Image>(go, "img_item"));
    m_btnReceive = engine::Ref<engine::ui::Button>(Util::Get<engine::ui::Button>(go, "btn_receive"));
    if (engine::ui::Button* b = m_btnReceive.get())
        b->onClick().AddListener(this, &UIMailContentItem::ReceiveItem);
    MailManager& mail = MailManager::Instance();
    // Not logged here, since the window has logged the unknown ids while counting rows, and every
    // row would repeat them.
    m_mailItems = ShownItems(mail.m_currentMaild, false);
    const auto coins = mail.mailCoinList.find(mail.m_currentMaild);
    m_mailCoins = coins == mail.mailCoinList.end() ? std::vector<proto::MailCoin>{} : coins->second;
}

void UIMailContentItem::Refresh(int index) {
    Bind();
    // Stored before the range check, so ReceiveItem has to check the index again.
    m_index = index;
    const size_t items = m_mailItems.size();
    if (index < 0 || static_cast<size_t>(index) >= items + m_mailCoins.size()) {
        Debugger::LogError("邮件index有问题！！！！index = " + std::to_string(index) +
                           " m_mailItems.Count = " + std::to_string(items));
        return;
    }
    int state = 0;
    if (static_cast<size_t>(index) >= items) {
        // With two items and three coins, index 3 is coin 3 - 2 = 1, the second one.
        const proto::MailCoin& coin = m_mailCoins[static_cast<size_t>(index) - items];
        layout_part::SetText(m_txtNum, std::to_string(coin.num()));
        layout_part::SetShown(m_panelDurable, false);
        // Types 1 and 2 share a picture. Any other type but 3 leaves the picture the cell already
        // had.
        if (coin.type() == 1 || coin.type() == 2) UIUtil::SetIcon(m_imgItem.get(), "common/Coin_47x47");
        if (coin.type() == 3) UIUtil::SetIcon(m_imgItem.get(), "common/light_2");
        state = coin.state();
    } else {
        const proto::MailItem& item = m_mailItems[static_cast<size_t>(index)];
        layout_part::SetText(m_txtNum, std::to_string(item.num()));
        layout_part::SetShown(m_panelDurable, PropUtil::IsDurable(item.itemid()));
        if (const auto row = PropConfig::Instance().GetItem(item.itemid()))
            UIUtil::SetIcon(m_imgItem.get(), row->icon);
        state = item.state();
    }
    // Set on each draw, either way, so a reused cell does not keep the look of its last
    // attachment.
    UIUtil::SetGray(&gameObject(), state != 0);
}

// An item needs a free inventory slot, a coin does not. The slot is tested first, so with a full
// inventory an item already collected still gives the message about space. A refused press is only
// logged and sends nothing.
void UIMailContentItem::ReceiveItem() {
    const size_t items = m_mailItems.size();
    if (m_index < 0 || static_cast<size_t>(m_index) >= items + m_mailCoins.size()) return;
    MailManager& mail = MailManager::Instance();
    if (static_cast<size_t>(m_index) < items) {
        proto::MailItem& item = m_mailItems[static_cast<size_t>(m_index)];
        if (!InventoryManager::Instance().hasSlot()) {
            Debugger::LogError("地方不够啦！！！");
        } else if (item.state() != 0) {
            Debugger::LogError("已经获取当前物品！！！");
        } else {
            // Marked before the request goes out, so a second press while the reply is pending is
            // refused.
            item.set_state(1);
            // The stored copy too: the mail opened again must not offer it twice.
            if (auto* stored = Stored(mail.mailItemsList, mail.m_currentMaild, item.index()))
                stored->set_state(1);
            mail.GetOneAttackment(item.index());
        }
    } else {
        proto::MailCoin& coin = m_mailCoins[static_cast<size_t>(m_index) - items];
        if (coin.state() != 0) {
            Debugger::LogError("已经获取当前金币！！！！");
        } else {
            coin.set_state(1);
            if (auto* stored = Stored(mail.mailCoinList, mail.m_currentMaild, coin.index()))
                stored->set_state(1);
            // Credited when the server grants it, not before.
            mail.GetOneCoin(coin);
        }
    }
    // Redraws from the marked copy, which turns a collected row grey.
    Refresh(m_index);
}
