#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "framework/Args.h"
#include "game/ItemDragType.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/UIWidget.h"

class PropVO;
class UIItem;

// The container panel of the inventory window: the visited scene container's slots and Take-all. Every
// gesture is an item operation on the container recorded as the interaction target; the container's slot
// events redraw the slots one by one.
class UIBox : public UIWidget {
public:
    static constexpr int kSlotCount = 20;

    explicit UIBox(engine::Transform* transform) : UIWidget(transform) {}

    void RefreshBox(int64_t uuid);
    const std::shared_ptr<UIItem>& item(int index) const { return m_Items[static_cast<size_t>(index)]; }

    // Draws an item as every bag grid does: icon, and a durability bar or a count.
    static void RefreshItem(const std::shared_ptr<PropVO>& item, UIItem& slot);

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;

private:
    void OnTakeClick();
    void OnSelect(ItemDragType type, int index, bool value);
    void OnDoubleClick(ItemDragType type, int index);
    void OnBeginDrag(ItemDragType type, int index);
    void OnDragin(ItemDragType type, int index);
    void OnLongPressStart(ItemDragType type, int index, engine::ui::PointerEventData& data);
    void OnLongPressEnd(ItemDragType type, int index);
    void OnOpenBoxHandler(const Args& args);
    void OnRefreshItemHandler(const Args& args);

    engine::Ref<SmartButton> m_BtnTake;
    std::array<std::shared_ptr<UIItem>, kSlotCount> m_Items;
};
