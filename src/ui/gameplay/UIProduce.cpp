/*
 * Draws one production station into a fixed set of slots and passes what the player does with them
 * to the item manager. A full redraw starts from a uuid, given by the window's refresh arguments
 * or by a broadcast, and does materials, fuels and product in that order from a single lookup. It
 * also gives the slots their indices and callbacks, which the handlers and the bar redraw rely on.
 * Between full redraws the timer updates just the bars and the time text, using the manager's
 * current station.
 */
#include "ui/gameplay/UIProduce.h"

#include <string>

#include "config/ProduceDD.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/TimeUtil.h"
#include "game/ItemManager.h"
#include "game/ProduceManager.h"
#include "game/ProduceState.h"
#include "game/ProduceVO.h"
#include "game/PropVO.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/ItemTips.h"
#include "ui/gameplay/UIItem.h"
#include "ui/gameplay/UIProduceRecipes.h"
#include "ui/gameplay/UIProductItem.h"

namespace {

// The returned pointer owns nothing, so callers hold on to vo for as long as they use it. Null
// stands for both no station and a station without state.
const ProduceState* StateOf(const std::shared_ptr<ProduceVO>& vo) {
    return vo ? vo->state().get() : nullptr;
}

// Station slot counts; a station without its row has none.
int MaterialMax(const std::shared_ptr<ProduceVO>& vo) {
    return vo && vo->produceConfig() ? vo->produceConfig()->materialMax : 0;
}
int FuelCount(const std::shared_ptr<ProduceVO>& vo) {
    return vo && vo->produceConfig() ? vo->produceConfig()->fuel : 0;
}

// A total of 0 is replaced by 1, so 0 of 0 gives 0 instead of NaN. The result is not clamped: 30
// of 120 gives 0.25, but 150 of 120 gives 1.25.
float Share(int part, int total) {
    return static_cast<float>(part) / static_cast<float>(total != 0 ? total : 1);
}

// The item must not be null. One without its config row gets an empty icon but still shows its
// count.
void DrawStack(UIItem& slot, const std::shared_ptr<PropVO>& item) {
    slot.setIcon(item->propData() ? item->propData()->icon : std::string());
    slot.setText(std::to_string(item->count()));
}

}  // namespace

void UIProduce::OnInit() {
    m_BtnRecipe = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("top/btn"));
    for (int i = 0; i < kSlotCount; ++i) {
        // Layout names count from 1 while the arrays count from 0: i = 0 binds "item_1" among both
        // the materials and the fuels.
        const std::string name = "/item_" + std::to_string(i + 1);
        auto material = UIWidget::Create<UIItem>(Find("bottom/left/materials" + name));
        material->type = ItemDragType::Produce;
        AddNode(material);
        m_MaterialList[static_cast<size_t>(i)] = std::move(material);
        auto fuel = UIWidget::Create<UIItem>(Find("bottom/left/fuels" + name));
        fuel->type = ItemDragType::Produce;
        fuel->setShowSlider(true);
        AddNode(fuel);
        m_FuelList[static_cast<size_t>(i)] = std::move(fuel);
    }
    if (engine::Transform* fuels = Find("bottom/left/fuels"))
        m_FuleGO = engine::Ref<engine::GameObject>(&fuels->gameObject());
    m_Product = UIWidget::Create<UIProductItem>(Find("top/product"));
    m_Product->type = ItemDragType::Produce;
    AddNode(m_Product);
}

void UIProduce::OnAddEvent() {
    if (engine::ui::Button* recipe = m_BtnRecipe.get())
        recipe->onClick().AddListener(this, &UIProduce::OnRecipeClick);
    BroadcastEvent::Register(EventConst::SCENE_UPDATE_PRODUCE, {this, &UIProduce::OnProduceUpdateHandler});
}

void UIProduce::OnRemoveEvent() {
    if (engine::ui::Button* recipe = m_BtnRecipe.get())
        recipe->onClick().RemoveListener(this, &UIProduce::OnRecipeClick);
    // The slot callbacks are attached by the refreshes, not by OnAddEvent, so after this the slots
    // stay without them until the next full redraw.
    for (const auto& slot : m_MaterialList) slot->RemoveCallbacks();
    for (const auto& slot : m_FuelList) slot->RemoveCallbacks();
    if (m_Product) m_Product->RemoveCallbacks();
    BroadcastEvent::Unregister(EventConst::SCENE_UPDATE_PRODUCE, {this, &UIProduce::OnProduceUpdateHandler});
}

void UIProduce::OnRefresh(const Args& args) {
    // The uuid is the second argument here, whereas the broadcast carries it as the first; one
    // argument alone is ignored.
    if (args.size() <= 1) return;
    if (const auto uuid = ItemTips::ReadUuid(args[1])) RefreshProduce(*uuid);
}

void UIProduce::OnProduceUpdateHandler(const Args& args) {
    if (args.empty()) return;
    if (const auto uuid = ItemTips::ReadUuid(args[0])) RefreshProduce(*uuid);
}

void UIProduce::RefreshProduce(int64_t uuid) {
    const Station vo = ProduceManager::Instance().FindProduceVO(uuid, true);
    RefreshMaterials(vo);
    RefreshFuels(vo);
    RefreshProducts(vo);
}

void UIProduce::RefreshMaterials(const Station& vo) {
    const ProduceState* state = StateOf(vo);
    const int materialMax = MaterialMax(vo);
    for (int i = 0; i < kSlotCount; ++i) {
        UIItem& slot = *m_MaterialList[static_cast<size_t>(i)];
        // Without a state all the slots are hidden. With materialMax 2, slots 0 and 1 are shown
        // and slot 2 is hidden; a maximum above kSlotCount still shows just kSlotCount slots.
        if (!state || i >= materialMax) {
            slot.Hide();
            continue;
        }
        slot.Show();
        // The index is refreshed for empty slots too, since they also get callbacks and can be the
        // target of a drag.
        slot.index = i;
        if (const auto item = state->FindMaterial(i))
            DrawStack(slot, item);
        else
            slot.Clear();
        AssignCallbacks(slot, false);
    }
}

void UIProduce::RefreshFuels(const Station& vo) {
    const ProduceState* state = StateOf(vo);
    if (!state) return;
    const int fuel = FuelCount(vo);
    engine::GameObject* group = m_FuleGO.get();
    // A station that takes no fuel hides the whole group, so its single slots need no update.
    if (fuel <= 0) {
        if (group) group->SetActive(false);
        return;
    }
    if (group) group->SetActive(true);
    const int materialMax = MaterialMax(vo);
    for (int i = 0; i < kSlotCount; ++i) {
        UIItem& slot = *m_FuelList[static_cast<size_t>(i)];
        if (i >= fuel) {
            slot.Hide();
            continue;
        }
        slot.Show();
        // Fuels are stored behind the materials, so the offset is the station's own material
        // count, not kSlotCount: with 2 materials the first fuel slot has index 2. FindMaterial
        // takes this shared index for fuels as well.
        slot.index = materialMax + i;
        if (const auto item = state->FindMaterial(slot.index)) {
            DrawStack(slot, item);
        } else {
            // An empty fuel slot keeps its burn bar.
            slot.setIcon("");
            slot.setText("");
        }
        AssignCallbacks(slot, false);
    }
    // Has to follow the loop, because the bar redraw looks items up by the slot indices set there.
    RefreshFuelsTime(vo);
}

void UIProduce::RefreshFuelsTime(const Station& vo) {
    const ProduceState* state = StateOf(vo);
    if (!state) return;
    const int fuel = FuelCount(vo);
    // The station has one burn time, so its fuel slots share one value: 30 left of a configured
    // 120 sets their bars to 0.25.
    const float burn = Share(state->fuelLeftTime(), state->fuelConfigTime);
    for (int i = 0; i < kSlotCount && i < fuel; ++i) {
        UIItem& slot = *m_FuelList[static_cast<size_t>(i)];
        // An empty slot still shows the burn while time is left, as the last piece of fuel may
        // already be used up. It is skipped only when nothing burns either.
        if (!state->FindMaterial(slot.index) && state->fuelLeftTime() == 0) continue;
        slot.setShowSlider(true);
        slot.setSliderValue(burn);
    }
}

void UIProduce::RefreshProducts(const Station& vo) {
    UIProductItem& slot = *m_Product;
    const ProduceState* state = StateOf(vo);
    if (!state) {
        slot.setEnabled(false);
        return;
    }
    slot.setEnabled(true);
    // The product comes right after the station's last fuel: 2 materials and 1 fuel give index 3.
    // StationItem subtracts the same sum to get back to product number 0.
    slot.index = MaterialMax(vo) + FuelCount(vo);
    const bool ready = state->hasProduct();
    // A finished product shows its own icon. Before that the expected product's icon serves as a
    // grey preview without a count. A finished product that lacks its config row gets an empty
    // icon, not the preview.
    if (ready && state->product->propData())
        slot.setIcon(state->product->propData()->icon);
    else if (!ready && state->preProduct)
        slot.setIcon(state->preProduct->icon);
    else
        slot.setIcon("");
    slot.setGray(!ready);
    slot.setText(ready ? std::to_string(state->product->count()) : std::string());
    RefreshProductsTime(vo);
    AssignCallbacks(slot, true);
}

void UIProduce::RefreshProductsTime(const Station& vo) {
    UIProductItem& slot = *m_Product;
    const ProduceState* state = StateOf(vo);
    // Runs on each timer tick as well as in full redraws, so the bar and the time text disappear
    // on the first tick after production ends.
    if (state && state->isProducing()) {
        slot.setShowSlider(true);
        slot.setSliderValue(Share(state->produceTime, state->produceConfigTime));
        slot.setTime(TimeUtil::ConvertToProduceTime(state->produceLeftTime()));
        return;
    }
    slot.setShowSlider(false);
    slot.setTime("");
}

void UIProduce::OnShow() {
    // The timer is created on the first show and kept; later shows start the same one again after
    // OnHide has stopped it.
    if (!m_RefreshTimer) {
        // A weak pointer keeps the timer's callback from holding the panel alive; the callback
        // also does nothing once the panel is destroyed.
        std::weak_ptr<UIWidget> self = weak_from_this();
        m_RefreshTimer = Timer::Create(
            1,
            [self](const Arg&) {
                if (auto panel = std::static_pointer_cast<UIProduce>(self.lock());
                    panel && !panel->destroyed())
                    panel->OnRefreshTime();
            },
            Arg(), true);
    }
    m_RefreshTimer->Start();
}

void UIProduce::OnHide() {
    if (m_RefreshTimer) m_RefreshTimer->Stop();
}

void UIProduce::OnDestroy() {
    // The timer goes before the base class tears the widget down, so no tick is left to redraw its
    // slots.
    if (m_RefreshTimer) {
        m_RefreshTimer->Destroy();
        m_RefreshTimer.reset();
    }
    UIWidget::OnDestroy();
}

void UIProduce::OnRefreshTime() {
    // Asks for the station anew on each tick. If there is none, the fuel bars stay as they are and
    // the product's bar and time are cleared.
    const Station vo = ProduceManager::Instance().FindProduceVO(ProduceManager::Instance().current(), true);
    RefreshFuelsTime(vo);
    RefreshProductsTime(vo);
}

void UIProduce::OnRecipeClick() {
    UIManager::Instance().Do<UIProduceRecipes>(UICmd::Open, Args{});
}

void UIProduce::AssignCallbacks(UIItem& slot, bool product) {
    // Full redraws come here again and again for the same slot; clearing first leaves it with one
    // set of listeners, so a tap is not handled several times.
    slot.RemoveCallbacks();
    slot.onSelect.AddListener(this, &UIProduce::OnSelect);
    slot.onBeginDrag.AddListener(this, &UIProduce::OnBeginDrag);
    slot.onDragin.AddListener(this, &UIProduce::OnDragin);
    if (product) {
        slot.onLongPressStart.AddListener(this, &UIProduce::OnProductLongPressStart);
        slot.onLongPressEnd.AddListener(this, &UIProduce::OnProductLongPressEnd);
        return;
    }
    slot.onLongPressStart.AddListener(this, &UIProduce::OnLongPressStart);
    slot.onLongPressEnd.AddListener(this, &UIProduce::OnLongPressEnd);
}

void UIProduce::OnSelect(ItemDragType, int index, bool value) {
    // The station is the current one at the moment of the tap, and the slot's shared index tells
    // the manager which item is meant.
    ItemManager::Instance().Select(ProduceManager::Instance().current(), index, value, ItemDragType::Produce);
}

void UIProduce::OnBeginDrag(ItemDragType, int index) {
    ItemManager::Instance().BeginDrag(ProduceManager::Instance().current(), index, ItemDragType::Produce);
}

void UIProduce::OnDragin(ItemDragType, int index) {
    ItemManager::Instance().Dragin(ProduceManager::Instance().current(), index, ItemDragType::Produce);
}

namespace {
// The station item behind a slot: products by product number, the rest by slot index.
std::shared_ptr<PropVO> StationItem(int index, bool product) {
    const auto vo = ProduceManager::Instance().GetCurrentProduceVO();
    const ProduceState* state = StateOf(vo);
    if (!state) return nullptr;
    // With 2 materials and 1 fuel, product slot 3 becomes product number 0, while fuel slot 2 goes
    // to FindMaterial unchanged.
    return product ? state->FindProduct(index - MaterialMax(vo) - FuelCount(vo)) : state->FindMaterial(index);
}
}  // namespace

void UIProduce::OnLongPressStart(ItemDragType, int index, engine::ui::PointerEventData& data) {
    // The item is null when the slot is empty or there is no current station, and it is passed on
    // as such.
    ItemTips::Open(StationItem(index, false), data);
}

void UIProduce::OnLongPressEnd(ItemDragType, int index) {
    ItemTips::Close(StationItem(index, false));
}

void UIProduce::OnProductLongPressStart(ItemDragType, int index, engine::ui::PointerEventData& data) {
    ItemTips::Open(StationItem(index, true), data);
}

void UIProduce::OnProductLongPressEnd(ItemDragType, int index) {
    ItemTips::Close(StationItem(index, true));
}
