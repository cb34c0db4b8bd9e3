/*
 * Fills one row of the recipe list: input cells, product cell and product name. Refresh can run
 * many times on the same row with different recipes, so the child lookups are done once, by the
 * first call, and later calls just write new values.
 */
#include "ui/gameplay/UIProduceRecipesItem.h"

#include <string>

#include "config/PropConfig.h"
#include "config/RecipesDD.h"
#include "engine/GameObject.h"

// Gets the cell's script, adding one if the layout has none; null only for a missing cell.
UIMaterialScript* UIProduceRecipesItem::Cell(engine::Transform* cell) {
    if (!cell) return nullptr;
    auto* script = cell->gameObject().GetComponent<UIMaterialScript>();
    return script ? script : &cell->gameObject().AddComponent<UIMaterialScript>();
}

void UIProduceRecipesItem::Bind() {
    if (m_Bound) return;
    // Set before the lookups, so a child that is missing now is not searched for again.
    m_Bound = true;
    engine::Transform& root = gameObject().transform();
    for (int i = 0; i < kInputCount; ++i)
        m_Materials[static_cast<size_t>(i)] =
            engine::Ref<UIMaterialScript>(Cell(root.Find("materials/item_" + std::to_string(i + 1))));
    m_Product = engine::Ref<UIMaterialScript>(Cell(root.Find("product")));
    if (engine::Transform* name = root.Find("name"))
        m_Name = engine::Ref<engine::ui::Text>(name->gameObject().GetComponent<engine::ui::Text>());
}

void UIProduceRecipesItem::Refresh(const RecipesDD* recipe) {
    if (!recipe) return;
    Bind();
    for (size_t i = 0; i < m_Materials.size(); ++i) {
        UIMaterialScript* cell = m_Materials[i].get();
        if (!cell) continue;
        // With two inputs the first two cells are shown and the rest hidden. The cell has to be
        // switched on again here, as an earlier, shorter recipe may have hidden it.
        const bool shown = i < recipe->inputList.size();
        cell->gameObject().SetActive(shown);
        if (!shown) continue;
        const MaterialDD& input = recipe->inputList[i];
        if (const auto row = PropConfig::Instance().GetItem(input.id)) cell->setIcon(row->icon);
        cell->setCount(std::to_string(input.count));
    }
    if (recipe->outputList.empty()) return;
    // Just the first output is drawn, and it also names the row.
    const MaterialDD& output = recipe->outputList.front();
    UIMaterialScript* product = m_Product.get();
    if (const auto row = PropConfig::Instance().GetItem(output.id)) {
        if (product) product->setIcon(row->icon);
        if (engine::ui::Text* name = m_Name.get()) name->setText(row->name);
    }
    if (product) product->setCount(std::to_string(output.count));
}
