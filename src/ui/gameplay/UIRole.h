#pragma once

#include <array>
#include <memory>

#include "engine/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/Args.h"
#include "game/ItemDragType.h"
#include "ui/framework/UIWidget.h"

class UIEquipItem;
class UIPlayer;
class UIPlayerRotate;

// The role panel of the inventory window, shown in the Normal mode: level, name, health, hunger, thirst, the
// combat attributes, the seven worn-equipment slots and a figure of the player that turns when dragged.
// The slots' gestures become item operations on the equipment bag.
class UIRole : public UIWidget {
public:
    static constexpr int kEquipCount = 7;

    explicit UIRole(engine::Transform* transform) : UIWidget(transform) {}

    const std::array<std::shared_ptr<UIEquipItem>, kEquipCount>& equips() const { return m_Equips; }
    const std::shared_ptr<UIPlayer>& player() const { return m_Player; }
    UIPlayerRotate* rotate() const { return m_Rotate.get(); }

    void RefreshAttribute();

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;

private:
    void CreatePlayer();
    void RefreshHealth();
    void OnRefreshItemHandler(const Args& args);
    void OnUpdateCharInfo(const Args& param);
    void OnRefreshHunger(const Args& args);
    void OnRefreshThirsty(const Args& args);
    void OnSelect(ItemDragType type, int index, bool value);
    void OnDoubleClick(ItemDragType type, int index);
    void OnBeginDrag(ItemDragType type, int index);
    void OnDragin(ItemDragType type, int index);
    void OnLongPressStart(ItemDragType type, int index, engine::ui::PointerEventData& data);
    void OnLongPressEnd(ItemDragType type, int index);
    // The equipment bag's uuid; false while the account has no player or equipment.
    static bool EquipsUuid(int64_t& uuid);

    engine::Ref<engine::ui::Text> m_TxtLevel;
    engine::Ref<engine::ui::Text> m_TxtName;
    engine::Ref<engine::ui::Text> m_TxtHeath;
    engine::Ref<engine::ui::Text> m_TxtHunger;
    engine::Ref<engine::ui::Text> m_TxtThirst;
    engine::Ref<engine::ui::Text> m_TxtAttack;
    engine::Ref<engine::ui::Text> m_TxtDefense;
    engine::Ref<engine::ui::Text> m_TxtSpeed;
    engine::Ref<engine::ui::Text> m_TxtAttackSpeed;
    engine::Ref<engine::ui::Slider> m_SliderHeath;
    std::array<std::shared_ptr<UIEquipItem>, kEquipCount> m_Equips;
    engine::Ref<UIPlayerRotate> m_Rotate;
    std::shared_ptr<UIPlayer> m_Player;
};
