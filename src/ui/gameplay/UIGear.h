#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Args.h"
#include "game/ItemDragType.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIWidget.h"
#include "ui/gameplay/BagItemInfo.h"

class GearVO;
class UIItem;

// The gear-lock panel of the inventory window: up to four requirement cards, filled by dropping the named
// items from the pockets or backpack. Each accepted stack is lowered locally and remembered; Enter spends
// them with the gear's new state, and hiding the panel before that puts them back.
class UIGear : public UIWidget {
public:
    static constexpr int maxPropCount = 4;

    explicit UIGear(engine::Transform* transform) : UIWidget(transform) {}

    bool canOpenGear() const { return m_CanOpenGear; }
    const std::vector<BagItemInfo>& savedBagInfo() const { return m_SavedBagInfo; }
    const std::shared_ptr<UIItem>& card(int index) const { return m_props[static_cast<size_t>(index)]; }

    void OnSendCheckGearState();

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnHide() override;

private:
    void OnShowGearItem(int k);
    void OnDragInSuccess(const Args& args);
    bool CheckIfDragable(int64_t uuid, int index);
    bool CheckCanOpenGear() const;
    void ShowOpenGearInfo();
    void OnCardDragin(ItemDragType type, int index);
    void RestoreSavedBagInfo();
    // Entry k as (item id, required count); nothing (logged) when it is not two numbers joined by ",".
    static bool ParseEntry(const std::string& entry, int& id, int& count);

    engine::Ref<engine::GameObject> m_PanelPass;
    engine::Ref<engine::GameObject> m_PanelFail;
    engine::Ref<engine::ui::Text> m_TitleTxt;
    engine::Ref<engine::ui::Text> m_StateTxt;
    engine::Ref<SmartButton> m_BtnEnter;
    std::vector<engine::Ref<engine::ui::Image>> m_propsImg;
    std::vector<std::shared_ptr<UIItem>> m_props;
    std::vector<engine::Ref<engine::ui::Text>> m_propsCount;
    std::shared_ptr<GearVO> m_GearVo;
    std::vector<std::string> m_itemArr;
    int m_ItemTempDeleteCount = 0;
    std::vector<bool> m_FilledFlag;
    std::vector<BagItemInfo> m_SavedBagInfo;
    bool m_CanOpenGear = false;
};
