/*
 * Binds the role panel's texts, health bar and equipment slots, then fills them from the account's
 * current player. OnInit must run first, since the other methods work through the references and
 * slots it stores. A full refresh builds the figure if needed and redraws everything, while
 * broadcast events redraw single parts by reading the account again. Slot gestures travel the
 * other way: they are passed to ItemManager with the equipment bag's uuid, or to ItemTips for a
 * long press. OnRemoveEvent takes back what OnAddEvent registered, and OnDestroy tears down the
 * drag component and the figure.
 */
#include "ui/gameplay/UIRole.h"

#include <array>
#include <charconv>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entity/Entity.h"
#include "entity/PlayerView.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/Account.h"
#include "game/EquipsVO.h"
#include "game/InventoryManager.h"
#include "game/ItemManager.h"
#include "game/PlayerVO.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIManager.h"
#include "ui/gameplay/ItemTips.h"
#include "ui/gameplay/UIEquipItem.h"
#include "ui/gameplay/UIInventory.h"
#include "ui/gameplay/UIPlayer.h"
#include "ui/gameplay/UIPlayerRotate.h"

namespace {
using layout_part::SetText;

// Deduces the component type from the pointer, so the bindings in OnInit name it once.
template <class T>
engine::Ref<T> Bound(T* component) {
    return engine::Ref<T>(component);
}

// 1, 1.5, 0.8: the shortest form that reads back as the same number.
std::string Shortest(float value) {
    // to_chars writes no terminating zero, so the string is built from the start and the returned
    // end. 1.5f gives "1.5", where std::to_string would give "1.500000". A failed conversion gives
    // an empty string.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}
}  // namespace

void UIRole::OnInit() {
    m_TxtLevel = Bound(GetComponent<engine::ui::Text>("state/level"));
    m_TxtName = Bound(GetComponent<engine::ui::Text>("state/name"));
    m_TxtHeath = Bound(GetComponent<engine::ui::Text>("state/heath"));
    m_TxtHunger = Bound(GetComponent<engine::ui::Text>("state/panel_state/hunger/txt_hunger"));
    m_TxtThirst = Bound(GetComponent<engine::ui::Text>("state/panel_state/thirst/txt_thirst"));
    m_TxtAttack = Bound(GetComponent<engine::ui::Text>("attribute/panel_attack/txt_attack"));
    m_TxtDefense = Bound(GetComponent<engine::ui::Text>("attribute/panel_defense/txt_defense"));
    m_TxtSpeed = Bound(GetComponent<engine::ui::Text>("attribute/panel_speed/txt_speed"));
    m_TxtAttackSpeed = Bound(GetComponent<engine::ui::Text>("attribute/panel_attackspeed/txt_attackspeed"));
    m_SliderHeath = Bound(GetComponent<engine::ui::Slider>("state/Slider"));
    if (engine::Transform* surface = Find("playerRotate")) {
        engine::GameObject& go = surface->gameObject();
        // A rotate component already on the surface is reused; otherwise one is added. Without the
        // surface m_Rotate stays empty, and its users test for that.
        UIPlayerRotate* rotate = go.GetComponent<UIPlayerRotate>();
        m_Rotate = Bound(rotate ? rotate : &go.AddComponent<UIPlayerRotate>());
    }
    for (int i = 0; i < kEquipCount; ++i) {
        // The layout counts from 1 while the index counts from 0: index 0 is item_01 and index 6
        // is item_07. The fixed leading zero fits single digits only.
        engine::Transform* slot = Find("equips/item_0" + std::to_string(i + 1));
        // A slot missing from the layout leaves a null entry in m_Equips, which is why the loops
        // over it test each slot.
        if (!slot) continue;
        auto item = UIWidget::Create<UIEquipItem>(slot);
        item->type = ItemDragType::Equip;
        // The array position doubles as the equipment index, so OnRefreshItemHandler can go
        // straight from an event's index to its slot.
        item->index = i;
        AddNode(item);
        m_Equips[static_cast<size_t>(i)] = std::move(item);
    }
}

void UIRole::OnAddEvent() {
    for (const auto& slot : m_Equips) {
        if (!slot) continue;
        slot->onSelect.AddListener(this, &UIRole::OnSelect);
        slot->onDoubleClick.AddListener(this, &UIRole::OnDoubleClick);
        slot->onBeginDrag.AddListener(this, &UIRole::OnBeginDrag);
        slot->onDragin.AddListener(this, &UIRole::OnDragin);
        slot->onLongPressStart.AddListener(this, &UIRole::OnLongPressStart);
        slot->onLongPressEnd.AddListener(this, &UIRole::OnLongPressEnd);
    }
    // Each registration here needs its twin in OnRemoveEvent with the same event and method.
    BroadcastEvent::Register(EventConst::EQUIP_REFRESH_ITEM, {this, &UIRole::OnRefreshItemHandler});
    BroadcastEvent::Register(EventConst::UPDATE_CHAR_HEALTH, {this, &UIRole::OnUpdateCharInfo});
    BroadcastEvent::Register(EventConst::UPDATE_HUNGER, {this, &UIRole::OnRefreshHunger});
    BroadcastEvent::Register(EventConst::UPDATE_THIRSTY, {this, &UIRole::OnRefreshThirsty});
}

void UIRole::OnRemoveEvent() {
    // Every handler goes: the long-press ones would otherwise reach this panel after it is gone.
    for (const auto& slot : m_Equips)
        if (slot) slot->RemoveCallbacks();
    BroadcastEvent::Unregister(EventConst::EQUIP_REFRESH_ITEM, {this, &UIRole::OnRefreshItemHandler});
    BroadcastEvent::Unregister(EventConst::UPDATE_CHAR_HEALTH, {this, &UIRole::OnUpdateCharInfo});
    BroadcastEvent::Unregister(EventConst::UPDATE_HUNGER, {this, &UIRole::OnRefreshHunger});
    BroadcastEvent::Unregister(EventConst::UPDATE_THIRSTY, {this, &UIRole::OnRefreshThirsty});
}

void UIRole::OnRefresh(const Args&) {
    // The figure is made on the first refresh that finds a player record and kept for later ones.
    if (!m_Player) CreatePlayer();
    if (m_Player) m_Player->DoDefaultAction();
    const auto self = Account::self();
    SetText(m_TxtLevel, std::to_string(Account::Instance().level));
    SetText(m_TxtName, self ? self->name() : std::string());
    RefreshHealth();
    // The hunger and thirst handlers ignore their arguments and read the account, so they serve
    // here as plain redraws.
    OnRefreshHunger(Args{});
    OnRefreshThirsty(Args{});
    for (const auto& slot : m_Equips)
        if (slot) slot->Refresh(Args{});
    RefreshAttribute();
}

void UIRole::CreatePlayer() {
    const auto self = Account::self();
    // m_Player stays null here, so the next refresh tries again.
    if (!self) return;
    m_Player = Entity::Create<UIPlayer>();
    m_Player->Init(self);
    PlayerView* view = m_Player->playerView();
    engine::Transform* figure = view ? view->transform() : nullptr;
    if (!figure) return;
    // The local position, angles and scale are set after the parent, because they are measured
    // against it.
    figure->SetParent(transform(), false);
    figure->setLocalPosition({-345.0f, -227.0f, -58.0f});
    figure->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    figure->setLocalScale(glm::vec3(200.0f));
    // Drawn behind the panel's other children.
    figure->SetAsFirstSibling();
    // The drag surface gets a reference to the figure it has to turn.
    if (UIPlayerRotate* rotate = m_Rotate.get()) rotate->player = engine::Ref<engine::Transform>(figure);
}

void UIRole::RefreshHealth() {
    const auto self = Account::self();
    const int health = self ? self->health() : 0;
    SetText(m_TxtHeath, std::to_string(health));
    if (engine::ui::Slider* slider = m_SliderHeath.get()) {
        // The maximum is set before the value, so the new health is applied to the new range and
        // not the previous one. Without a player both are 0.
        slider->setMaxValue(static_cast<float>(self ? self->maxHealth() : 0));
        slider->setValue(static_cast<float>(health));
    }
}

void UIRole::RefreshAttribute() {
    const auto self = Account::self();
    // Without a player the attribute texts keep what they last showed, whereas RefreshHealth
    // writes 0.
    if (!self) return;
    SetText(m_TxtAttack, std::to_string(self->attack()));
    SetText(m_TxtDefense, std::to_string(self->defense()));
    SetText(m_TxtSpeed, std::to_string(self->moveSpeed()));
    SetText(m_TxtAttackSpeed, Shortest(self->attackSpeed()));
}

void UIRole::OnDestroy() {
    // The rotate component goes first because it refers to the figure, which belongs to the player
    // destroyed next. It is destroyed whether OnInit found it or added it.
    if (UIPlayerRotate* rotate = m_Rotate.get()) engine::Destroy(*rotate);
    m_Rotate = engine::Ref<UIPlayerRotate>();
    if (m_Player) m_Player->Destroy();
    m_Player = nullptr;
    UIWidget::OnDestroy();
}

void UIRole::OnRefreshItemHandler(const Args& args) {
    // The equipment bag may hold more slots than this panel shows: those have nothing to redraw here.
    if (args.empty() || args[0].kind() != Arg::Kind::Int) return;
    const int index = args[0].GetInt();
    if (index < 0 || index >= kEquipCount) return;
    if (const auto& slot = m_Equips[static_cast<size_t>(index)]) slot->Refresh(Args{});
    // The attributes are read again even when the slot itself is missing from the layout.
    RefreshAttribute();
}

// The event's argument is not looked at: whichever character it concerns, the account's own health
// is read again. At 0 or below the inventory window is told to close.
void UIRole::OnUpdateCharInfo(const Args&) {
    RefreshHealth();
    const auto self = Account::self();
    if (self && self->health() <= 0) UIManager::Instance().Do<UIInventory>(UICmd::Close, Args{});
}

void UIRole::OnRefreshHunger(const Args&) {
    const auto self = Account::self();
    SetText(m_TxtHunger, std::to_string(self ? self->hungerSystem.value : 0));
}

void UIRole::OnRefreshThirsty(const Args&) {
    const auto self = Account::self();
    SetText(m_TxtThirst, std::to_string(self ? self->thirstySystem.value : 0));
}

bool UIRole::EquipsUuid(int64_t& uuid) {
    const auto self = Account::self();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the function.
    const auto& equips = self ? self->equips() : nullptr;
    if (!equips) return false;
    // The output is written only on success; on false the caller's uuid is left as it was.
    uuid = equips->uuid();
    return true;
}

// Like the three gestures below, a selection is dropped when the account has no equipment bag to
// name. The uuid is looked up at each gesture, so none is kept that could go stale.
void UIRole::OnSelect(ItemDragType type, int index, bool value) {
    if (int64_t uuid = 0; EquipsUuid(uuid)) ItemManager::Instance().Select(uuid, index, value, type);
}

void UIRole::OnDoubleClick(ItemDragType type, int index) {
    if (int64_t uuid = 0; EquipsUuid(uuid)) ItemManager::Instance().DoubleClick(uuid, index, type);
}

void UIRole::OnBeginDrag(ItemDragType type, int index) {
    if (int64_t uuid = 0; EquipsUuid(uuid)) ItemManager::Instance().BeginDrag(uuid, index, type);
}

void UIRole::OnDragin(ItemDragType type, int index) {
    if (int64_t uuid = 0; EquipsUuid(uuid)) ItemManager::Instance().Dragin(uuid, index, type);
}

// Long presses look the item up by type and index, so they do not need the bag's uuid.
void UIRole::OnLongPressStart(ItemDragType type, int index, engine::ui::PointerEventData& data) {
    ItemTips::Open(InventoryManager::Instance().Find(type, index), data);
}

void UIRole::OnLongPressEnd(ItemDragType type, int index) {
    ItemTips::Close(InventoryManager::Instance().Find(type, index));
}
