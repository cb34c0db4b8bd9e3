#include "ui/gameplay/UIInventory.h"

#include "game/ItemManager.h"

void UIInventory::OnClose() {
    ItemManager::Instance().Clear();
}
