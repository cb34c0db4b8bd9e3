#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "framework/Args.h"
#include "framework/Timer.h"
#include "game/ItemDragType.h"
#include "ui/framework/UIWidget.h"

class ProduceVO;
class UIItem;
class UIProductItem;

// The production panel of the inventory window: a station's material slots, fuel slots with their burn
// bars, and the product slot with its progress and time left. The slots share one index space with the
// item operations and the server: materials, then fuels, then the product. A one-second timer redraws the
// bars while the panel is shown.
class UIProduce : public UIWidget {
public:
    static constexpr int kSlotCount = 3;

    explicit UIProduce(engine::Transform* transform) : UIWidget(transform) {}

    void RefreshProduce(int64_t uuid);
    const std::shared_ptr<UIItem>& material(int i) const { return m_MaterialList[static_cast<size_t>(i)]; }
    const std::shared_ptr<UIItem>& fuel(int i) const { return m_FuelList[static_cast<size_t>(i)]; }
    const std::shared_ptr<UIProductItem>& product() const { return m_Product; }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    using Station = std::shared_ptr<ProduceVO>;

    void RefreshMaterials(const Station& vo);
    void RefreshFuels(const Station& vo);
    void RefreshFuelsTime(const Station& vo);
    void RefreshProducts(const Station& vo);
    void RefreshProductsTime(const Station& vo);
    void OnRefreshTime();
    void OnRecipeClick();
    void OnProduceUpdateHandler(const Args& args);
    // Replaces the slot's callbacks with the station's; the product slot looks its item up as a product.
    void AssignCallbacks(UIItem& slot, bool product);

    void OnSelect(ItemDragType type, int index, bool value);
    void OnBeginDrag(ItemDragType type, int index);
    void OnDragin(ItemDragType type, int index);
    void OnLongPressStart(ItemDragType type, int index, engine::ui::PointerEventData& data);
    void OnLongPressEnd(ItemDragType type, int index);
    void OnProductLongPressStart(ItemDragType type, int index, engine::ui::PointerEventData& data);
    void OnProductLongPressEnd(ItemDragType type, int index);

    // The base's timer is the one-frame binding wait; this is the panel's own.
    std::shared_ptr<Timer> m_RefreshTimer;
    std::shared_ptr<UIProductItem> m_Product;
    std::array<std::shared_ptr<UIItem>, kSlotCount> m_MaterialList;
    std::array<std::shared_ptr<UIItem>, kSlotCount> m_FuelList;
    engine::Ref<engine::GameObject> m_FuleGO;
    engine::Ref<engine::ui::Button> m_BtnRecipe;
};
