#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/meta/UIBuyConfirm.h"
#include "ui/meta/UIStore.h"
#include "ui/meta/UIStoreItem.h"
#include "ui/meta/UIStoreItemScript.h"

// What store tests read off the store window and the pack dialog.
namespace store_test {

// The row drawing store-list entry `index`, when its cell is alive.
inline UIStoreItem* Row(const UIStore& store, int index) {
    engine::GameObject* cell = store.productList() ? store.productList()->GetItem(index) : nullptr;
    return cell ? cell->GetComponent<UIStoreItem>() : nullptr;
}

// The dialog's content line `index`, when its cell is alive.
inline UIStoreItemScript* Line(const UIBuyConfirm& dialog, int index) {
    engine::GameObject* cell = dialog.scroll() ? dialog.scroll()->GetItem(index) : nullptr;
    return cell ? cell->GetComponent<UIStoreItemScript>() : nullptr;
}

inline std::string TextOf(const engine::ui::Text* text) {
    return text ? text->text() : "<none>";
}

}  // namespace store_test
