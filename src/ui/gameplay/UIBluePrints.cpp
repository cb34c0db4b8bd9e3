/*
 * Shows the blueprint list on the left and the selected blueprint on the right, and times a craft.
 * The selection lives in BluePrintsManager: rows set it there, and the window repaints when the
 * manager's state is announced over BroadcastEvent. RefreshRight decides between Craft, Learn and
 * the level line. A craft click starts ticking through Ticker; OnTick fills the bar and finally
 * hands the blueprint's id to ItemManager, while StopCraft ends the run whether it finished or was
 * abandoned.
 */
#include "ui/gameplay/UIBluePrints.h"

#include "config/PropConfig.h"
#include "config/TextConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/StringFormat.h"
#include "framework/Ticker.h"
#include "game/Account.h"
#include "game/BluePrintsManager.h"
#include "game/Crafting.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIUtil.h"
#include "ui/gameplay/UIBluePrintsItem.h"

namespace {
using layout_part::SetShown;
using layout_part::SetText;

void SetCaption(const engine::Ref<SmartButton>& button, const std::string& value) {
    if (SmartButton* live = button.get()) live->setText(value);
}
}  // namespace

void UIBluePrints::OnInit() {
    UIWindow::OnInit();
    m_TxtTitle = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("left/title/text"));
    m_TxtPoints = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("left/title/point"));
    m_BtnReset = engine::Ref<SmartButton>(GetComponent<SmartButton>("left/title/btn"));
    m_ImgIcon = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("right/bg1/icon"));
    m_TxtName = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("right/title"));
    m_TxtDesc = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("right/desc"));
    m_TxtLevel = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("right/level"));
    m_BtnCraft = engine::Ref<SmartButton>(GetComponent<SmartButton>("right/btn_craft"));
    m_BtnLearn = engine::Ref<SmartButton>(GetComponent<SmartButton>("right/btn_learn"));
    SetText(m_TxtTitle, TextConfig::GetLanguangeString("UI_BLUEPRINTS_TITLE", "BLUEPRINTS"));
    SetCaption(m_BtnReset, TextConfig::GetLanguangeString("UI_BLUEPRINTS_RESET", "RESET"));
    SetCaption(m_BtnCraft, TextConfig::GetLanguangeString("UI_BLUEPRINTS_CRAFT", "CRAFT"));
    for (size_t i = 0; i < kMaterialCount; ++i) {
        // The layout numbers its cells from 1, so index 0 is "item_1" and index 5 is "item_6".
        const std::string path = "right/items/item_" + std::to_string(i + 1);
        m_Materials[i] = UIWidget::Create<UIMaterial>(Find(path));
        // Cells start empty and stay so until RefreshRight has a selected blueprint to show.
        m_Materials[i]->setEmpty(true);
    }
    m_Scroll = engine::Ref<LoopScrollerView>(GetComponent<LoopScrollerView>("left/Scroll View"));
    m_Slider = engine::Ref<engine::ui::Slider>(GetComponent<engine::ui::Slider>("right/slider"));
}

void UIBluePrints::OnAddEvent() {
    UIWindow::OnAddEvent();
    BroadcastEvent::Register(EventConst::BLUEPRINTS_SELECT_ITEM, {this, &UIBluePrints::OnSelectHandler});
    BroadcastEvent::Register(EventConst::BLUEPRINTS_LEARN, {this, &UIBluePrints::OnLearnHandler});
    // The craft event reuses the selection handler, so the material counts are read from the
    // inventory again and Craft is greyed out when they no longer suffice.
    BroadcastEvent::Register(EventConst::BLUEPRINTS_CRAFT, {this, &UIBluePrints::OnSelectHandler});
    BroadcastEvent::Register(EventConst::BLUEPRINTS_RESET, {this, &UIBluePrints::OnResetHandler});
    BroadcastEvent::Register(EventConst::BLUEPRINTS_REFRESH, {this, &UIBluePrints::OnRefreshHandler});
    if (SmartButton* b = m_BtnReset.get()) b->onClick().AddListener(this, &UIBluePrints::OnResetClick);
    if (SmartButton* b = m_BtnCraft.get()) b->onClick().AddListener(this, &UIBluePrints::OnCraftClick);
    if (SmartButton* b = m_BtnLearn.get()) b->onClick().AddListener(this, &UIBluePrints::OnLearnClick);
}

// Mirrors OnAddEvent pair for pair: a listener added there needs its removal here, with the same
// event and method.
void UIBluePrints::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    BroadcastEvent::Unregister(EventConst::BLUEPRINTS_SELECT_ITEM, {this, &UIBluePrints::OnSelectHandler});
    BroadcastEvent::Unregister(EventConst::BLUEPRINTS_LEARN, {this, &UIBluePrints::OnLearnHandler});
    BroadcastEvent::Unregister(EventConst::BLUEPRINTS_CRAFT, {this, &UIBluePrints::OnSelectHandler});
    BroadcastEvent::Unregister(EventConst::BLUEPRINTS_RESET, {this, &UIBluePrints::OnResetHandler});
    BroadcastEvent::Unregister(EventConst::BLUEPRINTS_REFRESH, {this, &UIBluePrints::OnRefreshHandler});
    if (SmartButton* b = m_BtnReset.get()) b->onClick().RemoveListener(this, &UIBluePrints::OnResetClick);
    if (SmartButton* b = m_BtnCraft.get()) b->onClick().RemoveListener(this, &UIBluePrints::OnCraftClick);
    if (SmartButton* b = m_BtnLearn.get()) b->onClick().RemoveListener(this, &UIBluePrints::OnLearnClick);
}

void UIBluePrints::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    SetText(m_TxtPoints, std::to_string(BluePrintsManager::Instance().points()));
    LoopScrollerView* scroll = m_Scroll.get();
    if (!scroll) return;
    // The scroller keeps the row callback, so it holds the window weakly: a strong pointer would
    // keep the window alive, and a raw one could dangle.
    std::weak_ptr<UIWidget> self = weak_from_this();
    scroll->Init(static_cast<int>(BluePrintsManager::Instance().list().size()),
                 [self](int index, engine::GameObject* row) {
                     if (auto window = std::static_pointer_cast<UIBluePrints>(self.lock()))
                         window->OnUpdateItem(index, row);
                 });
}

void UIBluePrints::OnRefreshHandler(const Args& args) {
    OnRefresh(args);
}

void UIBluePrints::OnUpdateItem(int index, engine::GameObject* row) {
    if (!row) return;
    // Rows are reused for other indices as the list scrolls, so the component is added once and
    // then only given a new index.
    UIBluePrintsItem* item = row->GetComponent<UIBluePrintsItem>();
    if (!item) item = &row->AddComponent<UIBluePrintsItem>();
    // Before the toggle: a reused row switched on must select its new blueprint, not its last one.
    item->m_Index = index;
    // With nothing selected yet, the first row selects itself by switching its toggle on, which
    // reaches BluePrintsManager through the row's OnValueChanged.
    if (index == 0 && !BluePrintsManager::Instance().selected()) {
        // A reused row may still be on from its last blueprint: switched off quietly first, so that the
        // switch on is heard.
        if (SmartToggle* toggle = item->toggle.get()) {
            toggle->Set(false, false);
            toggle->setIsOn(true);
        }
    }
    // Comes last because the row reads the manager's selection, which the toggle above may just
    // have changed.
    item->Refresh();
}

void UIBluePrints::OnSelectHandler(const Args& args) {
    (void)args;
    const auto& selected = BluePrintsManager::Instance().selected();
    if (!selected) return;
    if (m_Crafting) {
        // Repainting would hide the bar and bring Craft back in the middle of the run, so an event
        // for the blueprint being made is ignored.
        if (selected->id == m_CraftId) return;
        // Has to come before RefreshRight: StopCraft shows the Craft button, which must give way
        // to Learn or the level line if the new blueprint isn't learned.
        StopCraft();
    }
    UIUtil::SetIcon(m_ImgIcon.get(), selected->icon);
    SetText(m_TxtName, selected->name);
    SetText(m_TxtDesc, selected->desc);
    RefreshRight();
}

// Repaints the materials and then exactly one of three states: Craft for a learned blueprint, the
// level line for one above the account's level, Learn otherwise. Each branch sets all three parts,
// because the last blueprint may have left any of them showing.
void UIBluePrints::RefreshRight() {
    const auto& selected = BluePrintsManager::Instance().selected();
    if (!selected || !selected->data) return;
    SetShown(m_Slider, false);
    const std::vector<MaterialDD>& materials = Crafting::MaterialsOf(selected->data->materials);
    bool craftable = true;
    for (size_t i = 0; i < materials.size(); ++i) {
        const MaterialDD& material = materials[i];
        const int have = InventoryManager::Instance().GetCount(material.id);
        // With 3 held and 5 needed the cell reads 3/5 with the 3 in red, and Craft can't be
        // pressed; 5 of 5 is enough.
        const bool shortOf = have < material.count;
        // Every material counts, also one past the cells: Craft would refuse it.
        if (shortOf) craftable = false;
        if (i >= kMaterialCount) continue;
        UIMaterial& cell = *m_Materials[i];
        cell.setEmpty(false);
        const auto row = PropConfig::Instance().GetItem(material.id);
        cell.setIcon(row ? row->icon : std::string());
        cell.setNumber(
            StringFormat::Format(shortOf ? "<color=red>{0}</color>/{1}" : "{0}/{1}", have, material.count));
    }
    // Clears what a blueprint with more materials left behind: with two materials, cells 2 to 5
    // are emptied.
    for (size_t i = materials.size(); i < kMaterialCount; ++i) m_Materials[i]->setEmpty(true);

    const BluePrintsDD& data = *selected->data;
    if (selected->learned()) {
        SetShown(m_TxtLevel, false);
        SetShown(m_BtnLearn, false);
        SetShown(m_BtnCraft, true);
        if (SmartButton* craft = m_BtnCraft.get()) craft->setInteractable(craftable);
        return;
    }
    // The limit itself is enough: at level 10 a limit of 10 offers Learn, a limit of 11 shows the
    // level line.
    if (Account::Instance().level < data.levelLimit) {
        SetShown(m_TxtLevel, true);
        SetText(m_TxtLevel,
                StringFormat::Format(TextConfig::GetLanguangeString(
                                         "BULE_PRINT_LVL_TIP", "LVL <Color=#ffff00> {0}</color> REQUIRED"),
                                     data.levelLimit));
        SetShown(m_BtnLearn, false);
        SetShown(m_BtnCraft, false);
        return;
    }
    SetShown(m_TxtLevel, false);
    SetShown(m_BtnCraft, false);
    SetShown(m_BtnLearn, true);
    SetCaption(m_BtnLearn, TextConfig::GetLanguangeString("UI_BLUEPRINTS_LEARN", "LEARN") + " " +
                               std::to_string(data.learnPoint));
    if (SmartButton* learn = m_BtnLearn.get()) learn->setInteractable(true);
}

// Repaints only what learning changes: the points, the selected row's mark and the right side. The
// list isn't initialised again.
void UIBluePrints::OnLearnHandler(const Args& args) {
    (void)args;
    BluePrintsManager& manager = BluePrintsManager::Instance();
    SetText(m_TxtPoints, std::to_string(manager.points()));
    // The selected row may be scrolled out of view: then there is no row to repaint.
    if (LoopScrollerView* scroll = m_Scroll.get())
        if (engine::GameObject* row = scroll->GetItem(manager.selectedIndex()))
            OnUpdateItem(manager.selectedIndex(), row);
    RefreshRight();
}

void UIBluePrints::OnResetHandler(const Args& args) {
    (void)args;
    // Runs the full refresh, since every row shows whether its blueprint is learned and the points
    // line changes too.
    OnRefresh(Args());
}

void UIBluePrints::OnResetClick() {
    const std::string msg = StringFormat::Format(
        TextConfig::GetLanguangeString(
            "SKILL_RESET_TIPS",
            "Are you sure you want to spend {0} <sprite name=gold> to reset all craft points back?"),
        Account::Instance().resetPointGold);
    // The reset runs only from the confirm callback. It captures nothing, so it doesn't depend on
    // this window still being there.
    UIManager::Instance().ShowConfimsTip(
        "", msg, [] { BluePrintsManager::Instance().Reset(); }, nullptr, false);
}

void UIBluePrints::OnLearnClick() {
    // The click itself repaints nothing; OnLearnHandler does so when the learn event arrives.
    BluePrintsManager::Instance().Learn();
}

void UIBluePrints::OnCraftClick() {
    const auto& selected = BluePrintsManager::Instance().selected();
    // Ignores clicks without a learned selection, and a second click during a run, which would
    // otherwise start the bar over.
    if (!selected || !selected->learned() || m_Crafting) return;
    SetShown(m_BtnCraft, false);
    SetShown(m_Slider, true);
    if (engine::ui::Slider* bar = m_Slider.get()) bar->setValue(0.0f);
    m_Time = 0.0f;
    // Remembered so that OnSelectHandler can tell a repeated event from a real change of
    // selection, and so that OnTick makes the blueprint that was clicked.
    m_CraftId = selected->id;
    m_Crafting = true;
    // Pairs with the Ticker::Remove in StopCraft and OnDestroy.
    Ticker::Add(shared_from_this());
}

// Adds up frame time until kCraftTime is reached. With steps of 16, the 62nd tick brings 992 and a
// bar at 0.992; the 63rd brings 1008 and finishes the craft.
void UIBluePrints::OnTick(uint32_t deltaTime) {
    if (!m_Crafting) return;
    m_Time += static_cast<float>(deltaTime);
    if (m_Time < kCraftTime) {
        if (engine::ui::Slider* bar = m_Slider.get()) bar->setValue(m_Time / kCraftTime);
        return;
    }
    const int id = m_CraftId;
    // Stopped before the item is made: while m_Crafting is set, OnSelectHandler returns early for
    // this same blueprint, so a craft event raised during the call would not repaint the counts.
    StopCraft();
    ItemManager::Instance().Craft(id);
}

// Makes no item itself, so it serves both a finished and an abandoned run. OnTick asks for the
// item separately.
void UIBluePrints::StopCraft() {
    m_Time = 0.0f;
    m_Crafting = false;
    Ticker::Remove(this);
    SetShown(m_BtnCraft, true);
    SetShown(m_Slider, false);
}

void UIBluePrints::OnClose() {
    UIWindow::OnClose();
    if (m_Crafting) StopCraft();
    // The selection is kept by the manager, not the window, so closing has to reset it there; -1
    // is no row's index.
    BluePrintsManager::Instance().Select(-1);
}

void UIBluePrints::OnDestroy() {
    UIWindow::OnDestroy();
    // Clears the run without StopCraft, which would also switch the button and bar.
    m_Crafting = false;
    Ticker::Remove(this);
}
