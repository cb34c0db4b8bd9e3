#pragma once

#include "ui/gameplay/UIItem.h"

// A slot of the player's own bags: it redraws from the pockets, the backpack or the worn equipment by its
// kind and index, whatever the refresh carries.
class UIPropItem : public UIItem {
public:
    explicit UIPropItem(engine::Transform* transform) : UIItem(transform) {}

protected:
    void OnRefresh(const Args& args) override;
    // Draws the item in the slot; false when it holds none (the slot is then cleared).
    bool Draw();
};
