/*
 * Shows one store pack and passes the confirmation on to the matching payment path. OnRefresh
 * turns the index argument into the pack's guid and coin flag and starts the scroller, which calls
 * OnUpdateItem for its lines; OnConfirmClick later relies on the stored guid and flag without
 * reading the list again. Listeners are added and removed in mirrored hooks, so a new button needs
 * an entry in both.
 */
#include "ui/meta/UIBuyConfirm.h"

#include <glm/vec2.hpp>

#include "config/PropConfig.h"
#include "config/RechargeConfig.h"
#include "config/TextConfig.h"
#include "framework/Debugger.h"
#include "framework/MoneyUtil.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIUtil.h"
#include "ui/gameplay/UIGoodInfoTips.h"
#include "ui/meta/PaymentManager.h"
#include "ui/meta/UIStoreItemScript.h"
#include "ui/meta/VipManager.h"

void UIBuyConfirm::OnInit() {
    m_Title = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("panel/top/title"));
    m_Icon = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("panel/icon"));
    m_BtnClose = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("panel/top/btn_close"));
    m_BtnCancel = engine::Ref<SmartButton>(GetComponent<SmartButton>("panel/btn_cancel"));
    m_BtnConfirm = engine::Ref<SmartButton>(GetComponent<SmartButton>("panel/btn_confirm"));
    m_Scroll = engine::Ref<LoopScrollerView>(GetComponent<LoopScrollerView>("panel/scroll"));
}

void UIBuyConfirm::OnAddEvent() {
    if (engine::ui::Button* close = m_BtnClose.get())
        close->onClick().AddListener(this, &UIBuyConfirm::OnCloseClick);
    if (SmartButton* cancel = m_BtnCancel.get())
        cancel->onClick().AddListener(this, &UIBuyConfirm::OnCloseClick);
    if (SmartButton* confirm = m_BtnConfirm.get())
        confirm->onClick().AddListener(this, &UIBuyConfirm::OnConfirmClick);
}

void UIBuyConfirm::OnRemoveEvent() {
    if (engine::ui::Button* close = m_BtnClose.get())
        close->onClick().RemoveListener(this, &UIBuyConfirm::OnCloseClick);
    if (SmartButton* cancel = m_BtnCancel.get())
        cancel->onClick().RemoveListener(this, &UIBuyConfirm::OnCloseClick);
    if (SmartButton* confirm = m_BtnConfirm.get())
        confirm->onClick().RemoveListener(this, &UIBuyConfirm::OnConfirmClick);
}

void UIBuyConfirm::OnRefresh(const Args& args) {
    // A refresh without arguments leaves the pack already shown as it is.
    if (args.empty()) return;
    const int index = args[0].GetInt();
    RechargeConfig& config = RechargeConfig::Instance();
    const auto& list = config.GetStoreRechargeList();
    // Checked before any member is written, so a bad index leaves the earlier pack, its guid and
    // its texts in place.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Debugger::LogError("the index of arrage is out of range index = " + std::to_string(index));
        return;
    }
    m_Index = index;
    m_IsCoin = config.IsStoreCoinIndex(m_Index);
    const RechargeDD& row = *list[static_cast<size_t>(m_Index)];
    m_Guid = row.guid;
    layout_part::SetText(m_Title, row.name);
    UIUtil::SetIcon(m_Icon.get(), row.icon);
    if (SmartButton* confirm = m_BtnConfirm.get()) {
        // Coin packs show the price followed by the coin word; others show the local currency
        // followed by the local price.
        confirm->setText(m_IsCoin ? row.price + TextConfig::GetLanguangeString("COIN_FUNCATION", "")
                                  : row.localCurrency() + row.localPrice());
    }
    // Diamonds take one extra line at the end: 3 props and 50 diamonds give 4 lines, with props on
    // 0 to 2 and diamonds on 3. With 0 diamonds the count is 3.
    const int count = static_cast<int>(row.propList.size()) + (row.diamond > 0 ? 1 : 0);
    // The callback captures the bare window pointer, so the scroller must not call it after the
    // window is gone.
    if (LoopScrollerView* scroll = m_Scroll.get())
        scroll->Init(count, [this](int line, engine::GameObject* cell) { OnUpdateItem(line, cell); });
}

void UIBuyConfirm::OnUpdateItem(int index, engine::GameObject* cell) {
    if (!cell) return;
    auto* item = cell->GetComponent<UIStoreItemScript>();
    // Added only when absent, so a cell that comes back does not collect a second script.
    if (!item) item = &cell->AddComponent<UIStoreItemScript>();
    item->setTapEnabled(true);
    // Cleared before the early returns below; otherwise a cell that showed an item earlier would
    // still open that item's tooltip on a diamond line.
    item->onDown = nullptr;
    item->onUp = nullptr;
    const auto& list = RechargeConfig::Instance().GetStoreRechargeList();
    if (m_Index < 0 || m_Index >= static_cast<int>(list.size())) return;
    const RechargeDD& row = *list[static_cast<size_t>(m_Index)];
    if (index < 0) return;
    // Any index past the props is the diamond line, which works because the count adds at most
    // one.
    if (static_cast<size_t>(index) >= row.propList.size()) {
        item->setIcon(MoneyUtil::GetIcon(MoneyType::Gold));
        item->setText(std::to_string(row.diamond));
        return;
    }
    const MaterialDD& pair = row.propList[static_cast<size_t>(index)];
    const auto prop = PropConfig::Instance().GetItem(pair.id);
    // A reward the item table lacks shows its count without a picture and opens no tooltip.
    item->setIcon(prop ? prop->icon : std::string());
    item->setText(std::to_string(pair.count));
    if (!prop) return;
    // Copied so that the handler, which runs after this method has returned, does not depend on a
    // reference into the config's list.
    const int id = pair.id;
    item->onDown = [id](engine::ui::PointerEventData& data) {
        // The press position goes along with the id as the tooltip's second argument; releasing
        // closes the tooltip again.
        UIManager::Instance().Do<UIGoodInfoTips>(UICmd::Open,
                                                 Args{id, Arg::Object(glm::vec2(data.position))});
    };
    item->onUp = [] { UIManager::Instance().Do<UIGoodInfoTips>(UICmd::Close, Args{}); };
}

void UIBuyConfirm::OnConfirmClick() {
    if (m_IsCoin) {
        VipManager::Instance().ChargeCoin(m_Guid);
        return;
    }
    payment::PaymentManager::Instance().RequestRecharge(m_Guid);
}
