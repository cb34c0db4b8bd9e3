#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the store list, added to a cell the first time the cell is filled: the pack's name, text,
// picture and price, and the buy button that opens the pack's confirm dialog.
class UIStoreItem : public engine::Component {
public:
    // Draws the store-list entry at `index`; an index outside the list logs and draws nothing.
    void Refresh(int index);

    engine::ui::Text* nameText() const { return m_TxtName.get(); }
    engine::ui::Text* contentText() const { return m_TxtContent.get(); }
    engine::ui::Text* priceText() const { return m_TxtPrice.get(); }
    engine::ui::Text* numText() const { return m_TxtNum.get(); }
    engine::ui::Button* buyButton() const { return m_BtnBuy.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Text> m_TxtName;
    engine::Ref<engine::ui::Text> m_TxtContent;
    engine::Ref<engine::ui::Text> m_TxtPrice;
    engine::Ref<engine::ui::Text> m_TxtNum;
    engine::Ref<engine::ui::Button> m_BtnBuy;
    engine::Ref<engine::ui::Image> m_icon;
};
