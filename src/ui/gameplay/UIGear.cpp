/*
 * Turns a gear's "id,count|id,count" requirement string into cards and collects bag stacks against
 * them until the lock can be opened. OnRefresh splits the string, and OnShowGearItem resets one
 * card and one flag per entry. A drop event runs CheckIfDragable, which claims an entry;
 * OnDragInSuccess then lowers the stack and saves its old count in m_SavedBagInfo. That list is
 * either reported and cleared by OnSendCheckGearState or written back by RestoreSavedBagInfo. The
 * entries, flags and card vectors share one zero-based index.
 */
#include "ui/gameplay/UIGear.h"

#include <charconv>
#include <glm/vec4.hpp>
#include <string_view>

#include "config/GearConfig.h"
#include "config/PropConfig.h"
#include "config/TextConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "game/BagUtil.h"
#include "game/ItemManager.h"
#include "game/PropVO.h"
#include "scene/FortressManager.h"
#include "scene/GearVO.h"
#include "scene/SceneManager.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/ItemTips.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/gameplay/UIItem.h"

namespace {

constexpr glm::vec4 kFaded{1.0f, 1.0f, 1.0f, 0.3f};
constexpr glm::vec4 kOpaque{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Keeps empty parts, so the result has at least one element even for empty text. Cutting "12,3" at
// the comma finds the separator at 2, yields "12", restarts at 3 and yields "3"; "12," yields "12"
// and an empty part.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Accepts only text that is a number from end to end: "3" passes, while "3x", " 3" and an empty
// part fail, as does a number too large for int.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void SetActive(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

void UIGear::OnInit() {
    if (engine::Transform* pass = Find("des_bg/panel_pass"))
        m_PanelPass = engine::Ref<engine::GameObject>(&pass->gameObject());
    if (engine::Transform* fail = Find("des_bg/panel_failed"))
        m_PanelFail = engine::Ref<engine::GameObject>(&fail->gameObject());
    m_TitleTxt = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("title/txt_title"));
    m_StateTxt = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("des_bg/state_bg/txt_state"));
    m_BtnEnter = engine::Ref<SmartButton>(GetComponent<SmartButton>("btn_enter"));
    // The three vectors grow together, so position k - 1 in each belongs to the same card. The
    // card's own index counts from 1, like the object names.
    for (int k = 1; k <= maxPropCount; ++k) {
        const std::string path = "des_bg/panel_item/card_bg_" + std::to_string(k);
        auto card = UIWidget::Create<UIItem>(Find(path));
        card->type = ItemDragType::Gear;
        card->index = k;
        AddNode(card);
        m_props.push_back(std::move(card));
        m_propsImg.emplace_back(GetComponent<engine::ui::Image>(path + "/icon"));
        m_propsCount.emplace_back(GetComponent<engine::ui::Text>(path + "/num_card"));
    }
}

void UIGear::OnAddEvent() {
    BroadcastEvent::Register(EventConst::DRAG_IN_GEAR_SUCCESS, {this, &UIGear::OnDragInSuccess});
    if (SmartButton* enter = m_BtnEnter.get())
        enter->onClick().AddListener(this, &UIGear::OnSendCheckGearState);
    for (const auto& card : m_props) card->onDragin.AddListener(this, &UIGear::OnCardDragin);
}

void UIGear::OnRemoveEvent() {
    BroadcastEvent::Unregister(EventConst::DRAG_IN_GEAR_SUCCESS, {this, &UIGear::OnDragInSuccess});
    if (SmartButton* enter = m_BtnEnter.get())
        enter->onClick().RemoveListener(this, &UIGear::OnSendCheckGearState);
    for (const auto& card : m_props) card->onDragin.RemoveListener(this, &UIGear::OnCardDragin);
}

void UIGear::OnRefresh(const Args& args) {
    if (args.size() < 2) {
        Debugger::LogError("UIGear: the gear panel needs a mode and a gear uuid");
        return;
    }
    const auto uuid = ItemTips::ReadUuid(args[1]);
    if (!uuid) {
        Debugger::LogError("UIGear: no gear uuid");
        return;
    }
    // A refresh starts the lock afresh, so stacks set aside for the previous look go back first.
    RestoreSavedBagInfo();
    m_FilledFlag.clear();
    m_CanOpenGear = false;
    m_itemArr.clear();
    SetActive(m_PanelFail.get(), true);
    SetActive(m_PanelPass.get(), false);
    m_GearVo = FortressManager::Instance().GetGearInfo(*uuid);
    const std::shared_ptr<const GearDD> row = m_GearVo ? m_GearVo->config() : nullptr;
    engine::ui::Text* title = m_TitleTxt.get();
    engine::ui::Text* state = m_StateTxt.get();
    if (row && !row->titlename.empty() && title)
        title->setText(TextConfig::GetLanguangeString(row->titlename, "BUNKER1 ENTRANCE"));
    if (row && !row->failname.empty() && state)
        state->setText(TextConfig::GetLanguangeString(row->failname, "ACCESS DENIED"));
    if (state) state->setColor(kRed);
    if (row && !row->requireditem.empty()) m_itemArr = SplitAt(row->requireditem, '|');
    // There are only four cards, and CheckIfDragable indexes the pictures by entry, so surplus
    // entries must not stay in the list.
    if (m_itemArr.size() > static_cast<size_t>(maxPropCount)) {
        Debugger::LogErrorFormat("UIGear: gear {0} requires more than {1} items: {2}", row->id, maxPropCount,
                                 row->requireditem);
        m_itemArr.resize(static_cast<size_t>(maxPropCount));
    }
    // Runs over all four cards, not just the entries, so that cards left from a longer requirement
    // are hidden. The ascending order puts each flag at its entry's index.
    for (int k = 0; k < maxPropCount; ++k) OnShowGearItem(k);
}

void UIGear::OnShowGearItem(int k) {
    UIItem& card = *m_props[static_cast<size_t>(k)];
    if (k >= static_cast<int>(m_itemArr.size())) {
        card.Hide();
        return;
    }
    card.Show();
    // Pushed before the entry is checked, so a malformed entry still holds a false flag and keeps
    // the lock from opening.
    m_FilledFlag.push_back(false);
    card.index = k + 1;
    // No picture from the gear shown before.
    card.setIcon("");
    const auto parts = SplitAt(m_itemArr[static_cast<size_t>(k)], ',');
    if (parts.size() != 2) {
        Debugger::LogErrorFormat("UIGear: requirement entry is not id,count: {0}",
                                 m_itemArr[static_cast<size_t>(k)]);
        return;
    }
    if (engine::ui::Text* count = m_propsCount[static_cast<size_t>(k)].get()) count->setText(parts[1]);
    int id = 0;
    if (!ParseInt(parts[0], id) || id == 0) return;
    if (const auto item = PropConfig::Instance().GetItem(id)) card.setIcon(item->icon);
    if (engine::ui::Image* picture = m_propsImg[static_cast<size_t>(k)].get()) picture->setColor(kFaded);
}

// The target handed on is the gear being interacted with, not the card's own type; the index is
// the card's, counted from 1. Without such a gear the drop is ignored.
void UIGear::OnCardDragin(ItemDragType, int index) {
    const auto& target = ItemManager::Instance().interact();
    if (target) ItemManager::Instance().Dragin(target->uuid, index, target->type);
}

void UIGear::OnDragInSuccess(const Args& args) {
    if (args.size() < 2) {
        Debugger::LogError("UIGear: drag_in_gear_success needs a bag uuid and a slot index");
        return;
    }
    const auto uuid = ItemTips::ReadUuid(args[0]);
    const auto index = ItemTips::ReadUuid(args[1]);
    // The slot index arrives as a 64-bit number, so its range is checked before it is narrowed to
    // int.
    if (!uuid || !index || *index < 0 || *index > INT32_MAX) return;
    const int slot = static_cast<int>(*index);
    if (!CheckIfDragable(*uuid, slot)) return;
    const auto stack = BagUtil::Find(*uuid, slot);
    // CheckIfDragable has just refused a missing stack or record, so neither is checked again
    // here.
    auto record = stack->proto();
    m_SavedBagInfo.push_back(BagItemInfo{*uuid, slot, record, record->count()});
    // The saved entry refers to this same record, so the lowered count is seen there too. With 5
    // in the stack and 3 required, originalCount stays 5 and the record drops to 2.
    record->set_count(record->count() - m_ItemTempDeleteCount);
    BagUtil::Update(*uuid, slot, record);
    m_CanOpenGear = CheckCanOpenGear();
    if (m_CanOpenGear) ShowOpenGearInfo();
}

bool UIGear::ParseEntry(const std::string& entry, int& id, int& count) {
    const auto parts = SplitAt(entry, ',');
    if (parts.size() != 2 || !ParseInt(parts[0], id) || !ParseInt(parts[1], count)) {
        Debugger::LogErrorFormat("UIGear: requirement entry is not id,count: {0}", entry);
        return false;
    }
    return true;
}

// Besides checking, success claims the entry: it sets the flag and leaves the count to deduct in
// m_ItemTempDeleteCount, so a second call for the same entry fails. One stack has to cover the
// whole count. With 3 required, a stack of 2 is refused and the entry stays open, as smaller
// stacks are not added up.
bool UIGear::CheckIfDragable(int64_t uuid, int index) {
    const auto stack = BagUtil::Find(uuid, index);
    // Nothing in the slot: nothing to set aside.
    if (!stack || !stack->proto()) return false;
    for (size_t k = 0; k < m_itemArr.size(); ++k) {
        int id = 0;
        int count = 0;
        if (!ParseEntry(m_itemArr[k], id, count)) return false;
        if (id != stack->id()) continue;
        if (stack->count() < count || k >= m_FilledFlag.size() || m_FilledFlag[k]) {
            UIManager::Instance().ShowFloatTip("more items required");
            return false;
        }
        m_ItemTempDeleteCount = count;
        m_FilledFlag[k] = true;
        if (engine::ui::Image* picture = m_propsImg[k].get()) picture->setColor(kOpaque);
        return true;
    }
    // An item the lock does not ask for is refused without a tip.
    return false;
}

// True for an empty list as well, but the caller asks right after an entry was claimed.
bool UIGear::CheckCanOpenGear() const {
    for (const bool filled : m_FilledFlag)
        if (!filled) return false;
    return true;
}

void UIGear::ShowOpenGearInfo() {
    const std::shared_ptr<const GearDD> row = m_GearVo ? m_GearVo->config() : nullptr;
    engine::ui::Text* state = m_StateTxt.get();
    if (row && !row->passname.empty() && state)
        state->setText(TextConfig::GetLanguangeString(row->passname, "IDENTITY VERIFIED"));
    if (state) state->setColor(kGreen);
    SetActive(m_PanelFail.get(), false);
    SetActive(m_PanelPass.get(), true);
}

void UIGear::OnSendCheckGearState() {
    // Without a gear record there is nothing to open.
    if (!m_GearVo) return;
    if (!m_CanOpenGear) {
        UIManager::Instance().ShowFloatTip("MORE ITEMS REQUIRED");
        return;
    }
    std::vector<proto::ItemProto> spent;
    for (const BagItemInfo& info : m_SavedBagInfo) {
        // The record holds what is left after the drop: 5 originally and 2 left means 3 used. An
        // entry that asked for 0 took nothing and is left out.
        const int used = info.originalCount - info.proto->count();
        if (used <= 0) continue;
        proto::ItemProto& item = spent.emplace_back();
        item.set_uuid(info.proto->uuid());
        item.set_count(used);
    }
    FortressManager::Instance().SendGearState(SceneManager::Instance().m_CurrentMapId, m_GearVo->uuid(), 1,
                                              "", spent);
    // Cleared before the window is closed below, because OnHide would otherwise write the spent
    // stacks back.
    m_SavedBagInfo.clear();
    m_GearVo->setState(1);
    if (const auto rooms = GearConfig::Instance().GetDarkRoomList(m_GearVo->id()))
        for (const int room : *rooms) BroadcastEvent::Dispatch(EventConst::DARK_ROOM_FADEOUT, Args{room});
    UIManager::Instance().Do<UIInventory>(UICmd::Close, Args{});
}

void UIGear::RestoreSavedBagInfo() {
    // Moved out first: a slot write raises events whose handlers may hide this panel again.
    const std::vector<BagItemInfo> saved = std::move(m_SavedBagInfo);
    m_SavedBagInfo.clear();
    for (const BagItemInfo& info : saved) {
        const auto now = BagUtil::Find(info.uuid, info.index);
        // Never over a stack that came into the slot meanwhile.
        if (now && now->uuid() != info.proto->uuid()) continue;
        // Also reached when the slot is now empty, so a stack that has gone from it is written
        // back with its full count.
        info.proto->set_count(info.originalCount);
        BagUtil::Update(info.uuid, info.index, info.proto);
    }
}

// After a successful Enter the saved list is already empty, so nothing is restored then.
void UIGear::OnHide() {
    RestoreSavedBagInfo();
    UIWidget::OnHide();
}
