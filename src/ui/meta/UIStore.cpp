/*
 * Shows the coin balance and gives the store list's row count to a scroller, whose callback
 * OnUpdateItem has a UIStoreItem draw the row for a cell.
 */
#include "ui/meta/UIStore.h"

#include "config/RechargeConfig.h"
#include "game/Account.h"
#include "ui/framework/LayoutPart.h"
#include "ui/meta/UIStoreItem.h"

void UIStore::OnInit() {
    m_TxtCoins = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("txt_coin"));
    m_BtnClose = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("btn_close"));
    m_BtnInbox = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("btn_inbox"));
    m_LoopScrollerView = engine::Ref<LoopScrollerView>(GetComponent<LoopScrollerView>("product_list"));
}

void UIStore::OnAddEvent() {
    if (engine::ui::Button* close = m_BtnClose.get())
        close->onClick().AddListener(this, &UIStore::OnCloseClick);
}

void UIStore::OnRemoveEvent() {
    if (engine::ui::Button* close = m_BtnClose.get())
        close->onClick().RemoveListener(this, &UIStore::OnCloseClick);
}

void UIStore::OnRefresh(const Args&) {
    layout_part::SetText(m_TxtCoins, std::to_string(Account::Instance().coin));
    const auto& list = RechargeConfig::Instance().GetStoreRechargeList();
    // Only the row count is passed on; each cell reads its row by index from the same
    // RechargeConfig list. The callback holds the raw this.
    if (LoopScrollerView* view = m_LoopScrollerView.get())
        view->Init(static_cast<int>(list.size()),
                   [this](int index, engine::GameObject* cell) { OnUpdateItem(index, cell); });
}

void UIStore::OnUpdateItem(int index, engine::GameObject* cell) {
    if (!cell) return;
    // A cell may come back after it was filled before, so its item is looked up first and added
    // just once.
    auto* item = cell->GetComponent<UIStoreItem>();
    if (!item) item = &cell->AddComponent<UIStoreItem>();
    item->Refresh(index);
}
