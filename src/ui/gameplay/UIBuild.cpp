/*
 * Runs a two-tab list window that feeds structure ids to the build state machine. OnRefresh picks
 * a tab through its toggle, OnValueChanged shows the matching panel and rebuilds its list, and the
 * scroller's callbacks draw the cells and attach their selection handlers. Selecting a cell
 * resolves its index to a structure and passes the id to StartBuilding. m_Index remembers the tab
 * last switched on, so that build events rebuild the right list.
 */
#include "ui/gameplay/UIBuild.h"

#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "entity/build/BuildManager.h"
#include "entity/build/BuildState.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/InventoryManager.h"
#include "game/PropVO.h"
#include "ui/framework/UIUtil.h"
#include "ui/gameplay/UIBuildHud.h"
#include "ui/gameplay/UIBuildingItem.h"
#include "ui/gameplay/UIFurnitureItem.h"

namespace {
// Reuses the cell's component when there is one, so drawing a cell again does not add a second.
template <class T>
T& Take(engine::GameObject& cell) {
    T* item = cell.GetComponent<T>();
    return item ? *item : cell.AddComponent<T>();
}

// The toggle reports this cell's index to `method` only.
template <class W>
void Listen(SmartToggle* toggle, int index, W* window, void (W::*method)(bool, int)) {
    if (!toggle) return;
    toggle->index = index;
    // A cell can be drawn again for another index, so the old listeners go first; otherwise one
    // pick would be handled several times.
    toggle->onValueChanged().RemoveAllListeners();
    toggle->onValueChanged().AddListener(window, method);
}

// Returns null for an index outside the table, which callers treat as nothing to draw or build.
std::shared_ptr<const StructureDD> BaseBuilding(int index) {
    const auto& list = StructureConfig::Instance().baseBuildings();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)];
}

// The structure id travels as the argument of the state change; without a state machine the pick
// has no effect.
void StartBuilding(int structureId) {
    if (States* fsm = BuildManager::Instance().fsm()) fsm->SetState(BuildState::Build, Arg(structureId));
}
}  // namespace

void UIBuild::OnInit() {
    UIWindow::OnInit();
    m_BtnClose = engine::Ref<SmartButton>(GetComponent<SmartButton>("bottom/btn_close"));
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        // Position 0 binds "toggle_01" with index 1 and position 1 binds "toggle_02" with index 2,
        // the values OnValueChanged compares against.
        SmartToggle* toggle = GetComponent<SmartToggle>("bottom/toggles/toggle_0" + std::to_string(i + 1));
        m_Toggles[i] = engine::Ref<SmartToggle>(toggle);
        if (!toggle) continue;
        toggle->index = static_cast<int>(i) + 1;
        // The tab listeners are added here and not in OnAddEvent, so OnDestroy is the place that
        // removes them.
        toggle->onValueChanged().AddListener(this, &UIBuild::OnValueChanged);
    }
    if (engine::Transform* t = Find("bottom/building")) m_Building = t->gameObject().ref();
    if (engine::Transform* t = Find("bottom/furniture")) m_Furniture = t->gameObject().ref();
    m_BuildingScroll = engine::Ref<LoopScrollerView>(GetComponent<LoopScrollerView>("bottom/building"));
    m_FurnitureScroll = engine::Ref<LoopScrollerView>(GetComponent<LoopScrollerView>("bottom/furniture"));
    m_BuildingGroup =
        engine::Ref<SmartToggleGroup>(GetComponent<SmartToggleGroup>("bottom/building/Content"));
    m_FurnitureGroup =
        engine::Ref<SmartToggleGroup>(GetComponent<SmartToggleGroup>("bottom/furniture/Content"));
}

void UIBuild::OnAddEvent() {
    UIWindow::OnAddEvent();
    if (SmartButton* b = m_BtnClose.get()) b->onClick().AddListener(this, &UIBuild::OnClickClose);
    BroadcastEvent::Register(EventConst::BUILD_PREPARE_STATE, {this, &UIBuild::OnPrepareHandler});
    BroadcastEvent::Register(EventConst::BUILD_REFRESH_UI, {this, &UIBuild::OnBuildRefreshHandler});
    BroadcastEvent::Register(EventConst::BUILD_PUTAWAY_SUCCESS, {this, &UIBuild::OnBuildRefreshHandler});
}

void UIBuild::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    if (SmartButton* b = m_BtnClose.get()) b->onClick().RemoveListener(this, &UIBuild::OnClickClose);
    BroadcastEvent::Unregister(EventConst::BUILD_PREPARE_STATE, {this, &UIBuild::OnPrepareHandler});
    BroadcastEvent::Unregister(EventConst::BUILD_REFRESH_UI, {this, &UIBuild::OnBuildRefreshHandler});
    BroadcastEvent::Unregister(EventConst::BUILD_PUTAWAY_SUCCESS, {this, &UIBuild::OnBuildRefreshHandler});
}

void UIBuild::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    // A mistyped tab is logged by the read and taken as 0.
    int tab = args.empty() || args[0].IsNull() ? 0 : args[0].GetInt();
    // The tab argument counts from 0 while a toggle's index counts from 1: tab 1 opens the
    // furniture list, whose index is 2.
    if (tab < 0 || tab >= static_cast<int>(m_Toggles.size())) {
        Debugger::LogErrorFormat("UIBuild: no tab {0}", tab);
        tab = 0;
    }
    if (SmartToggle* toggle = m_Toggles[static_cast<size_t>(tab)].get()) {
        // A tab the layout starts with on raises nothing when set again: its list is built here instead.
        if (toggle->isOn())
            OnValueChanged(true, toggle->index);
        else
            toggle->setIsOn(true);
    }
    // Building a list dispatches a state event, so the switch to Build comes after the tab has
    // been chosen; the other way round, that event would follow the switch.
    if (args.size() != 2 || args[1].IsNull()) return;
    if (States* fsm = BuildManager::Instance().fsm()) fsm->SetState(BuildState::Build, args[1]);
}

void UIBuild::OnDestroy() {
    // The layout may outlive this window in the pool: no toggle or cell keeps a handler of it.
    for (const auto& tab : m_Toggles)
        if (SmartToggle* toggle = tab.get())
            toggle->onValueChanged().RemoveListener(this, &UIBuild::OnValueChanged);
    // Zero cells and a null callback replace the draw callback this window gave the scrollers.
    for (const auto* list : {&m_BuildingScroll, &m_FurnitureScroll})
        if (LoopScrollerView* scroll = list->get()) scroll->Init(0, nullptr);
    m_Furnitures.clear();
    UIWindow::OnDestroy();
}

void UIBuild::SetPanel(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* live = panel.get()) live->SetActive(shown);
}

// Closing is only requested: the handler dispatches an event and leaves the window itself alone.
void UIBuild::OnClickClose() {
    BroadcastEvent::Dispatch(EventConst::HOME_ENTER_DEFAULT);
}

// An off report hides both panels, and an on report shows just the one whose index matches. When
// tabs change, the old tab's off report therefore has to arrive before the new tab's on report.
// m_Index is untouched by an off report.
void UIBuild::OnValueChanged(bool value, int index) {
    SetPanel(m_Building, value && index == 1);
    SetPanel(m_Furniture, value && index == 2);
    if (!value) return;
    m_Index = index;
    if (index == 1) RefreshBuildings();
    if (index == 2) RefreshFurnitures();
}

void UIBuild::RefreshBuildings() {
    if (LoopScrollerView* scroll = m_BuildingScroll.get()) {
        // The scroller keeps the callback and may outlive the window, so it holds a weak pointer.
        // Locking it keeps the window alive for the length of the call, and a window already gone
        // draws nothing.
        std::weak_ptr<UIWidget> self = weak_from_this();
        scroll->Init(static_cast<int>(StructureConfig::Instance().baseBuildings().size()),
                     [self](int index, engine::GameObject* cell) {
                         if (auto window = std::static_pointer_cast<UIBuild>(self.lock()))
                             window->OnBuildingRefreshItem(index, cell);
                     });
    }
    // Sent on every rebuild, including those started by OnBuildRefreshHandler, and even when there
    // is no scroller.
    BroadcastEvent::Dispatch(EventConst::BUILD_BUILDING_STATE);
}

void UIBuild::RefreshFurnitures() {
    // The list is stored before Init because the cell callback reads it through Furniture; the
    // cell count and the contents must come from the same fetch.
    m_Furnitures = InventoryManager::Instance().GetFurnitures();
    if (LoopScrollerView* scroll = m_FurnitureScroll.get()) {
        std::weak_ptr<UIWidget> self = weak_from_this();
        scroll->Init(static_cast<int>(m_Furnitures.size()), [self](int index, engine::GameObject* cell) {
            if (auto window = std::static_pointer_cast<UIBuild>(self.lock()))
                window->OnFurnitureRefreshItem(index, cell);
        });
    }
    BroadcastEvent::Dispatch(EventConst::BUILD_FURNITURE_STATE);
}

void UIBuild::OnBuildRefreshHandler(const Args&) {
    // Before any tab was switched on m_Index is 0, and neither list is rebuilt.
    if (m_Index == 1) RefreshBuildings();
    if (m_Index == 2) RefreshFurnitures();
}

void UIBuild::OnPrepareHandler(const Args&) {
    // A toggle already on raises nothing when set again, so both groups are cleared to let the
    // same cell be picked once more. Off reports are ignored by the select handlers.
    if (SmartToggleGroup* group = m_BuildingGroup.get()) group->SetAllTogglesOff();
    if (SmartToggleGroup* group = m_FurnitureGroup.get()) group->SetAllTogglesOff();
}

void UIBuild::OnBuildingRefreshItem(int index, engine::GameObject* cell) {
    if (!cell) return;
    UIBuildingItem& item = Take<UIBuildingItem>(*cell);
    // Attached before the row is checked, so a reused cell never keeps reporting its former index.
    Listen(item.toggle.get(), index, this, &UIBuild::OnBuildingSelect);
    const auto row = BaseBuilding(index);
    if (!row) return;
    UIUtil::SetIcon(item.icon.get(), row->icon);
    engine::ui::Image* picture = item.material.get();
    engine::ui::Text* number = item.text.get();
    // A reused cell may still show another row's material, so the picture and the number are
    // cleared explicitly.
    if (!row->materials || row->materials->empty()) {
        if (picture) picture->gameObject().SetActive(false);
        if (number) number->setText("");
        return;
    }
    // The cell has room for one material; further ones in the row are not shown.
    const MaterialDD& first = row->materials->front();
    if (picture) {
        const auto prop = PropConfig::Instance().GetItem(first.id);
        // Set in both directions, because an earlier row may have hidden the picture.
        picture->gameObject().SetActive(prop != nullptr);
        if (prop) UIUtil::SetIcon(picture, prop->icon);
    }
    if (number) number->setText(UIBuildHud::NeededCount(first));
}

void UIBuild::OnFurnitureRefreshItem(int index, engine::GameObject* cell) {
    if (!cell) return;
    UIFurnitureItem& item = Take<UIFurnitureItem>(*cell);
    Listen(item.toggle.get(), index, this, &UIBuild::OnFurnitureSelect);
    // Past the end of the list the cell keeps its previous picture.
    const PropVO* carried = Furniture(index);
    if (!carried) return;
    if (const auto prop = PropConfig::Instance().GetItem(carried->id()))
        UIUtil::SetIcon(item.icon.get(), prop->icon);
}

void UIBuild::OnBuildingSelect(bool value, int index) {
    if (!value) return;
    if (const auto row = BaseBuilding(index)) StartBuilding(row->id);
}

void UIBuild::OnFurnitureSelect(bool value, int index) {
    if (!value) return;
    const PropVO* carried = Furniture(index);
    if (!carried) return;
    // A carried item is known by its item id, which must be mapped to a structure row first; an
    // item without such a row starts nothing.
    if (const auto row = StructureConfig::Instance().GetFurnitureByPropId(carried->id()))
        StartBuilding(row->id);
}

// The pointer is owned by m_Furnitures, so it should not be kept across RefreshFurnitures or
// OnDestroy, which replace or clear the list.
const PropVO* UIBuild::Furniture(int index) const {
    // A cell answers for the list it was built from, never for an index past it.
    if (index < 0 || index >= static_cast<int>(m_Furnitures.size())) return nullptr;
    return m_Furnitures[static_cast<size_t>(index)].get();
}
