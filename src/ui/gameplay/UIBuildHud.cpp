/*
 * Shows the action buttons that fit the current build type and, for an upgrade, the materials of
 * the next level. The setters store their value and redraw at once, but a redraw does nothing
 * until the hud is ready, so OnInit repeats both after binding. The material slots are redrawn by
 * setId and not by setBuildType, so on a ready hud the type must be Upgrade before the id is set.
 * Clicks carry no data: each handler dispatches one event without arguments.
 */
#include "ui/gameplay/UIBuildHud.h"

#include "config/PropConfig.h"
#include "config/StructureConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/StringFormat.h"
#include "game/InventoryManager.h"
#include "ui/framework/LayoutPart.h"

namespace {
using layout_part::SetShown;

// Which of put away, move, cancel, rotate, confirm, destroy and upgrade each button set shows.
constexpr bool kShown[4][7] = {
    {false, false, true, false, true, false, false},
    {false, false, true, true, true, false, false},
    {true, true, false, true, false, false, false},
    {false, false, false, false, false, true, true},
};
}  // namespace

// A missing item row gives an empty string, for which the slot hides its picture.
std::string UIBuildHud::MaterialIcon(const MaterialDD& material) {
    const auto row = PropConfig::Instance().GetItem(material.id);
    return row ? row->icon : std::string();
}

std::string UIBuildHud::NeededCount(const MaterialDD& material) {
    // With 5 needed, holding 3 gives a red "5", while holding exactly 5 gives a plain one. The
    // result is rich text, so it belongs in a text that reads color tags.
    if (InventoryManager::Instance().GetCount(material.id) < material.count)
        return StringFormat::Format("<color=red>{0}</color>", material.count);
    return std::to_string(material.count);
}

void UIBuildHud::setBuildType(BuildType value) {
    m_BuildType = value;
    UpdateButtons();
}

// An unchanged id is not skipped: setting it again recounts the materials held.
void UIBuildHud::setId(int value) {
    m_Id = value;
    UpdateItems();
}

void UIBuildHud::OnInit() {
    UIHudBase::OnInit();
    const auto bind = [this](const char* path) {
        return engine::Ref<SmartButton>(GetComponent<SmartButton>(path));
    };
    m_BtnPutaway = bind("top/putaway");
    m_BtnMove = bind("top/move");
    m_BtnCancel = bind("top/cancel");
    m_BtnRotate = bind("top/rotate");
    m_BtnConfirm = bind("top/confirm");
    m_BtnDestroy = bind("top/destroy");
    m_BtnUpgrade = bind("top/upgrade");
    for (size_t i = 0; i < kItemCount; ++i) {
        engine::Transform* slot = Find("top/upgrade/items/item_0" + std::to_string(i + 1));
        // A slot absent from the layout leaves a null entry, which UpdateItems skips.
        m_Items[i] = slot ? UIWidget::Create<UIBuildHudItem>(slot) : nullptr;
        if (m_Items[i]) AddNode(m_Items[i]);
    }
    // Draws whatever type and id were set before the buttons and slots were bound.
    UpdateButtons();
    UpdateItems();
}

void UIBuildHud::OnAddEvent() {
    UIHudBase::OnAddEvent();
    if (SmartButton* b = m_BtnPutaway.get()) b->onClick().AddListener(this, &UIBuildHud::OnClickPutaway);
    if (SmartButton* b = m_BtnMove.get()) b->onClick().AddListener(this, &UIBuildHud::OnClickMove);
    if (SmartButton* b = m_BtnCancel.get()) b->onClick().AddListener(this, &UIBuildHud::OnClickCancel);
    if (SmartButton* b = m_BtnRotate.get()) b->onClick().AddListener(this, &UIBuildHud::OnClickRotate);
    if (SmartButton* b = m_BtnConfirm.get()) b->onClick().AddListener(this, &UIBuildHud::OnClickConfirm);
    if (SmartButton* b = m_BtnDestroy.get()) b->onClick().AddListener(this, &UIBuildHud::OnClickDestroy);
    if (SmartButton* b = m_BtnUpgrade.get()) b->onClick().AddListener(this, &UIBuildHud::OnClickUpgrade);
}

// Mirrors OnAddEvent line by line; a button added there needs its removal here too.
void UIBuildHud::OnRemoveEvent() {
    UIHudBase::OnRemoveEvent();
    if (SmartButton* b = m_BtnPutaway.get()) b->onClick().RemoveListener(this, &UIBuildHud::OnClickPutaway);
    if (SmartButton* b = m_BtnMove.get()) b->onClick().RemoveListener(this, &UIBuildHud::OnClickMove);
    if (SmartButton* b = m_BtnCancel.get()) b->onClick().RemoveListener(this, &UIBuildHud::OnClickCancel);
    if (SmartButton* b = m_BtnRotate.get()) b->onClick().RemoveListener(this, &UIBuildHud::OnClickRotate);
    if (SmartButton* b = m_BtnConfirm.get()) b->onClick().RemoveListener(this, &UIBuildHud::OnClickConfirm);
    if (SmartButton* b = m_BtnDestroy.get()) b->onClick().RemoveListener(this, &UIBuildHud::OnClickDestroy);
    if (SmartButton* b = m_BtnUpgrade.get()) b->onClick().RemoveListener(this, &UIBuildHud::OnClickUpgrade);
}

void UIBuildHud::UpdateButtons() {
    if (!ready()) return;
    const int set = static_cast<int>(m_BuildType);
    // The type is used as a row number in kShown, so a value outside its four rows leaves the
    // buttons unchanged.
    if (set < 0 || set > 3) return;
    // The positions below must keep the column order of kShown. Row 2, for example, shows put
    // away, move and rotate and hides the other four.
    const bool* shown = kShown[set];
    SetShown(m_BtnPutaway, shown[0]);
    SetShown(m_BtnMove, shown[1]);
    SetShown(m_BtnCancel, shown[2]);
    SetShown(m_BtnRotate, shown[3]);
    SetShown(m_BtnConfirm, shown[4]);
    SetShown(m_BtnDestroy, shown[5]);
    SetShown(m_BtnUpgrade, shown[6]);
}

void UIBuildHud::UpdateItems() {
    // For other types the id is only stored and the slots are left alone.
    if (!ready() || m_BuildType != BuildType::Upgrade) return;
    const StructureConfig& structures = StructureConfig::Instance();
    const auto row = structures.GetItem(m_Id);
    if (!row) return;
    // The top level has nothing to upgrade to: the slots stay as they are.
    const auto next = row->nextId != 0 ? structures.GetItem(row->nextId) : nullptr;
    if (!next) return;
    const std::vector<MaterialDD> none;
    // The reference points either into the next level's row or at the empty local list, both of
    // which live until the method ends. A next level without materials thus hides every slot.
    const std::vector<MaterialDD>& materials = next->materials ? *next->materials : none;
    for (size_t i = 0; i < kItemCount; ++i) {
        UIBuildHudItem* slot = m_Items[i].get();
        if (!slot) continue;
        // With one material, slot 0 is drawn and slot 1 hidden; materials beyond kItemCount have
        // no slot.
        if (i >= materials.size()) {
            slot->Hide();
            continue;
        }
        // An earlier structure with fewer materials may have hidden this slot.
        slot->Show();
        slot->setIcon(MaterialIcon(materials[i]));
        slot->setText(NeededCount(materials[i]));
    }
}

void UIBuildHud::OnClickPutaway() {
    BroadcastEvent::Dispatch(EventConst::BUILD_PUTAWAY);
}

void UIBuildHud::OnClickMove() {
    BroadcastEvent::Dispatch(EventConst::BUILD_MOVE);
}

void UIBuildHud::OnClickCancel() {
    BroadcastEvent::Dispatch(EventConst::BUILD_CANCEL);
}

void UIBuildHud::OnClickRotate() {
    BroadcastEvent::Dispatch(EventConst::BUILD_ROTATE);
}

void UIBuildHud::OnClickConfirm() {
    BroadcastEvent::Dispatch(EventConst::BUILD_CONFIRM);
}

void UIBuildHud::OnClickDestroy() {
    BroadcastEvent::Dispatch(EventConst::BUILD_DESTROY);
}

void UIBuildHud::OnClickUpgrade() {
    BroadcastEvent::Dispatch(EventConst::BUILD_UPGRADE);
}
