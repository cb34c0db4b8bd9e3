/*
 * Lists the current station's recipes in a looping scroller. A refresh hands over just the row
 * count and a callback; the callback fills a row whenever the scroller asks for one, which ties
 * each row to a recipe by its index.
 */
#include "ui/gameplay/UIProduceRecipes.h"

#include "config/ProduceDD.h"
#include "game/ProduceManager.h"
#include "game/ProduceVO.h"
#include "ui/gameplay/UIProduceRecipesItem.h"

void UIProduceRecipes::OnInit() {
    m_Title = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("panel/top/title"));
    m_BtnClose = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("panel/top/btn_close"));
    m_Scroll = engine::Ref<LoopScrollerView>(GetComponent<LoopScrollerView>("panel/scroll"));
}

void UIProduceRecipes::OnAddEvent() {
    if (engine::ui::Button* close = m_BtnClose.get())
        close->onClick().AddListener(this, &UIProduceRecipes::OnCloseClick);
}

void UIProduceRecipes::OnRemoveEvent() {
    if (engine::ui::Button* close = m_BtnClose.get())
        close->onClick().RemoveListener(this, &UIProduceRecipes::OnCloseClick);
}

void UIProduceRecipes::OnRefresh(const Args&) {
    // Kept as a member because the row callback reads the recipes from it after this method has
    // returned.
    m_Produce = ProduceManager::Instance().GetCurrentProduceVO();
    if (!m_Produce) return;
    LoopScrollerView* scroll = m_Scroll.get();
    if (!scroll) return;
    const auto& config = m_Produce->produceConfig();
    // A station without its config row gives a count of 0, which empties the list.
    const int count = config ? static_cast<int>(config->recipes.size()) : 0;
    scroll->Init(count, [this](int index, engine::GameObject* row) { OnUpdateItem(index, row); });
}

void UIProduceRecipes::OnUpdateItem(int index, engine::GameObject* row) {
    if (!m_Produce || !row) return;
    const auto& config = m_Produce->produceConfig();
    if (!config || index < 0 || index >= static_cast<int>(config->recipes.size())) return;
    // Rows come back for other indices, so a row that already has the component is filled again
    // instead of getting a second one.
    auto* item = row->GetComponent<UIProduceRecipesItem>();
    if (!item) item = &row->AddComponent<UIProduceRecipesItem>();
    item->Refresh(&config->recipes[static_cast<size_t>(index)]);
}
