/*
 * Fills a store cell from the RechargeConfig row at its index and points its buy button at that
 * index. Awake finds the cell's controls once, and Refresh can then run again whenever the cell is
 * given another row.
 */
#include "ui/meta/UIStoreItem.h"

#include <string>

#include "config/RechargeConfig.h"
#include "config/TextConfig.h"
#include "engine/GameObject.h"
#include "framework/Debugger.h"
#include "framework/Util.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIUtil.h"
#include "ui/meta/UIBuyConfirm.h"

void UIStoreItem::Awake() {
    const engine::GameObject* own = &gameObject();
    m_TxtName = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(own, "txt_name"));
    m_TxtContent = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(own, "txt_content"));
    m_TxtPrice = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(own, "txt_price"));
    m_TxtNum = engine::Ref<engine::ui::Text>(Util::Get<engine::ui::Text>(own, "txt_num"));
    m_BtnBuy = engine::Ref<engine::ui::Button>(Util::Get<engine::ui::Button>(own, "btn_buy"));
    m_icon = engine::Ref<engine::ui::Image>(Util::Get<engine::ui::Image>(own, "img_icon"));
}

void UIStoreItem::Refresh(int index) {
    RechargeConfig& config = RechargeConfig::Instance();
    const auto& list = config.GetStoreRechargeList();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Debugger::LogError("the index of arrage is out of range index = " + std::to_string(index));
        return;
    }
    const bool coin = config.IsStoreCoinIndex(index);
    const RechargeDD& row = *list[static_cast<size_t>(index)];
    layout_part::SetText(m_TxtName, row.name);
    layout_part::SetText(m_TxtContent, row.description);
    UIUtil::SetIcon(m_icon.get(), row.icon);
    // Coin rows show the price followed by the COIN_FUNCATION text. Others show the diamond amount
    // and the local price, so "USD" and "4.99" give "USD  4.99".
    if (coin) {
        layout_part::SetText(m_TxtPrice, row.price + TextConfig::GetLanguangeString("COIN_FUNCATION", ""));
    } else {
        layout_part::SetText(m_TxtNum, std::to_string(row.diamond));
        layout_part::SetText(m_TxtPrice, row.localCurrency() + "  " + row.localPrice());
    }
    if (engine::ui::Button* buy = m_BtnBuy.get()) {
        // A cell drawn for row 2 and later for row 7 would otherwise keep both listeners and open
        // the dialog for each. The index is captured by value, since the parameter is gone by the
        // time of the click.
        buy->onClick().RemoveAllListeners();
        buy->onClick().AddListener(
            [index] { UIManager::Instance().Do<UIBuyConfirm>(UICmd::Open, Args{index}); });
    }
}
