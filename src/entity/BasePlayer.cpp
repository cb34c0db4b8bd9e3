/*
 * Ties a player's record to its figure in the scene. Init subscribes to the record, puts the
 * controller and the agent on the view's object and builds the huds for the account's own figure,
 * so the view has to exist before it runs. Later equipment changes go from the record through
 * OnEquipChangeHandler to Equip, which updates the models, and are then broadcast; health changes
 * become floating texts. The record can be shared and can outlive the figure, so its callbacks are
 * removed before the figure lets go of it.
 */
#include "entity/BasePlayer.h"

#include "config/AnimationDD.h"
#include "config/TextConfig.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "entity/Player.h"
#include "entity/PlayerView.h"
#include "entity/action/ActionManager.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/StringFormat.h"
#include "framework/Timer.h"
#include "game/Account.h"
#include "game/EquipUtil.h"
#include "game/EquipVO.h"
#include "game/ItemDragType.h"
#include "game/ItemManager.h"
#include "game/PlayerVO.h"
#include "game/PropUtil.h"
#include "scene/ParticleEffect.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWidget.h"
#include "ui/gameplay/UIPlayerHud.h"
#include "ui/gameplay/UIPlayerOpenHud.h"

namespace {
constexpr int kAssist = static_cast<int>(EquipPart::Assist);
constexpr int kMain = static_cast<int>(EquipPart::Main);

// Null when the record has no equipment container, when the part yields nothing, or when the item
// there is not an EquipVO.
std::shared_ptr<EquipVO> EquipIn(const PlayerVO& record, EquipPart part) {
    const auto& equips = record.equips();
    return equips ? std::dynamic_pointer_cast<EquipVO>(equips->FindByPart(part)) : nullptr;
}
}  // namespace

BasePlayer::~BasePlayer() {
    // The callbacks are bound to this object, so they must be gone before it is. After Destroy the
    // record is already null and this call returns at once.
    Unsubscribe();
    BroadcastEvent::Unregister(EventConst::INVENTORY_DO_DEFAULT, {this, &BasePlayer::OnDoDefaultHandler});
    BroadcastEvent::Unregister(EventConst::PLAYER_STOP_BODY_STATE, {this, &BasePlayer::StopAllBodyState});
}

void BasePlayer::CreateView() {
    SetView(std::make_unique<PlayerView>(id()));
}

PlayerView* BasePlayer::playerView() const {
    return dynamic_cast<PlayerView*>(view());
}

void BasePlayer::SetTag(const std::string& tag) {
    if (PlayerView* shown = playerView()) shown->SetTag(tag);
}

void BasePlayer::Init(std::shared_ptr<IEntityVO> data) {
    Character::Init(data);
    // Must come before m_PlayerVO is replaced: the tokens belong to the old record.
    Unsubscribe();
    m_PlayerVO = std::dynamic_pointer_cast<PlayerVO>(data);
    // With a record of another type the figure gets no controller, agent or huds, though
    // Character::Init has already run.
    if (!m_PlayerVO) {
        Debugger::LogError("BasePlayer: the record is not a player's");
        return;
    }
    m_EquipToken = m_PlayerVO->onEquipChange.Add([this](int index) { OnEquipChangeHandler(index); });
    m_HealthToken = m_PlayerVO->onHealthChange.Add([this](int change) { OnHealthChangeHandler(change); });
    InitCharacterController();
    InitNavAgent();
    DoDefaultAction();
    OnInited();
    // Raises the event only if the figure was sneaking; a new one is Normal already, so nothing is
    // sent.
    SetState(State::Normal);
    // For other figures both hud pointers stay null, which the hud methods and Destroy check for.
    if (!IsAccountOwn() || !isSuper()) return;
    engine::Transform* root = view() ? view()->transform() : nullptr;
    m_playerHud = UIWidget::Create<UIPlayerHud>(UIPlayerHud::kPath);
    m_playerHud->setTarget(root);
    m_playerHud->setOffset({0.0f, 134.0f});
    m_playerHud->setPlayerVO(m_PlayerVO);
    m_playerHud->Refresh(Args{});
    m_OpenHud = UIWidget::Create<UIPlayerOpenHud>(UIPlayerOpenHud::kPath);
    m_OpenHud->setTarget(root);
    // Starts hidden; ShowOpenHud brings it up when there is progress to show.
    m_OpenHud->Hide();
}

bool BasePlayer::IsAccountOwn() const {
    const auto own = Account::self();
    // Compared by uuid, so a separate PlayerVO object for the same account still counts as its
    // own. False when either record is missing.
    return m_PlayerVO && own && m_PlayerVO->uuid() == own->uuid();
}

void BasePlayer::InitCharacterController() {
    engine::GameObject* root = playerView() ? playerView()->gameObject() : nullptr;
    if (!root) return;
    auto& cc = root->AddComponent<engine::CharacterController>();
    cc.slopeLimit = 0.0f;
    cc.stepOffset = 0.0f;
    cc.minMoveDistance = 0.0f;
    cc.setCenter({0.0f, 1.0f, 0.0f});
    cc.setRadius(0.3f);
    cc.skinWidth = 0.03f;
    m_cc = engine::Ref<engine::CharacterController>(&cc);
}

void BasePlayer::InitNavAgent() {
    engine::GameObject* root = playerView() ? playerView()->gameObject() : nullptr;
    if (!root) return;
    auto& agent = root->AddComponent<engine::NavMeshAgent>();
    // The agent is added switched off; code that navigates has to enable it through navAgent().
    agent.setEnabled(false);
    agent.angularSpeed = 1000.0f;
    const auto& row = m_PlayerVO ? m_PlayerVO->config() : nullptr;
    // A missing config row gives speed 0 instead of the agent's default.
    agent.speed = row ? static_cast<float>(row->moveSpeed) : 0.0f;
    agent.radius = 0.1f;
    m_navAgent = engine::Ref<engine::NavMeshAgent>(&agent);
}

void BasePlayer::OnInited() {
    BroadcastEvent::Dispatch(EventConst::UPDATE_CHAR_HEALTH, Args{data()});
}

bool BasePlayer::isDead() const {
    return m_PlayerVO && m_PlayerVO->isDead();
}

bool BasePlayer::isHungerZero() const {
    return m_PlayerVO && m_PlayerVO->IsHungerZero();
}

bool BasePlayer::isThirstyZero() const {
    return m_PlayerVO && m_PlayerVO->IsThirstyZero();
}

bool BasePlayer::isBleeding() const {
    return m_PlayerVO && m_PlayerVO->isBleeding;
}

void BasePlayer::SetState(State state) {
    if (state == m_State) return;
    // Stored before the broadcast, so a listener that calls isSneak() gets the new state.
    m_State = state;
    BroadcastEvent::Dispatch(EventConst::PLAYER_CHANGE_SNEAK, Args{state});
}

std::vector<ActionType> BasePlayer::actionList() const {
    std::vector<ActionType> list{
        ActionType::Collect,       ActionType::OpenBox,       ActionType::Produce,       ActionType::OpenGear,
        ActionType::IntertialIdle, ActionType::PrepareAttack, ActionType::PrepareOperate};
    for (ActionType type : Character::actionList()) list.push_back(type);
    return list;
}

std::string BasePlayer::defaultAnim() const {
    // The weapon's animation row decides when there is one; otherwise the fixed bare-hand names
    // apply, so sneaking unarmed gives "sneak_std_danshou".
    if (const auto row = m_PlayerVO ? m_PlayerVO->mainWeaponAnimation() : nullptr)
        return isSneak() ? row->sneakIdle : row->idle;
    return isSneak() ? "sneak_std_danshou" : "std_kongshou";
}

std::string BasePlayer::moveAnim() const {
    if (const auto row = m_PlayerVO ? m_PlayerVO->mainWeaponAnimation() : nullptr)
        return isSneak() ? row->sneakMove : row->move;
    return isSneak() ? "sneak_move_danshou" : "move_kongshou";
}

std::string BasePlayer::attackAnim() const {
    if (const auto row = m_PlayerVO ? m_PlayerVO->mainWeaponAnimation() : nullptr) return row->attack;
    // The pick is used as an index into three names, so it relies on the upper bound being
    // exclusive: 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(m_NormalAttackNames.size()));
    // Remembered so that animKeysName can name the swing being played; this is why the field is
    // mutable in a const method.
    m_BareAttack = m_NormalAttackNames[static_cast<size_t>(pick)];
    return m_BareAttack;
}

std::string BasePlayer::animKeysName() const {
    // With a weapon, attackAnim reads a fixed name and can be asked again. Bare-handed, a second
    // call would pick anew and the keys could belong to another swing.
    if (m_PlayerVO && m_PlayerVO->mainWeaponAnimation()) return attackAnim();
    // The swing's own keys: the hit times from the animation that plays.
    return m_BareAttack.empty() ? attackAnim() : m_BareAttack;
}

float BasePlayer::attackSpeed() const {
    return m_PlayerVO ? m_PlayerVO->attackSpeed() : 1.0f;
}

void BasePlayer::DoDefaultAction() {
    const ActionManager* manager = actionManager();
    const ActionType last = manager ? manager->lastActionType : ActionType::None;
    // After an attack or a collect the figure goes to IntertialIdle, which is told the action it
    // follows; after anything else the base class decides.
    if (last == ActionType::Attack || last == ActionType::Collect) {
        DoAction(ActionType::IntertialIdle, Args{last});
        return;
    }
    Character::DoDefaultAction();
}

void BasePlayer::UseAssist() {
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the method.
    const auto& equips = m_PlayerVO ? m_PlayerVO->equips() : nullptr;
    const auto item = equips ? equips->FindByPart(EquipPart::Assist) : nullptr;
    if (!item) return;
    ItemManager& items = ItemManager::Instance();
    // Feed is used straight from the assist slot. Anything else is dragged to the main slot of the
    // same container, which is why source and target carry the same uuid.
    if (PropUtil::IsFeed(item->type())) {
        items.Use(equips->uuid(), kAssist, ItemDragType::Equip);
        return;
    }
    items.Dragin(equips->uuid(), kAssist, ItemDragType::Equip, equips->uuid(), kMain, ItemDragType::Equip);
}

void BasePlayer::ShowOpenHud(float seconds, std::function<void()> onComplete) {
    // Without a hud the call does nothing and onComplete is never called, so callers must not
    // depend on it for other figures.
    if (!m_OpenHud) return;
    // Set before the time and the showing, so that the hud has its callback whenever it finishes.
    m_OpenHud->onComplete = std::move(onComplete);
    m_OpenHud->SetData(Args{seconds});
    m_OpenHud->Show();
}

void BasePlayer::HideOpenHud() {
    if (!m_OpenHud) return;
    // Cleared before hiding, so a cancelled progress cannot report completion; this also frees
    // what the callback captured.
    m_OpenHud->onComplete = nullptr;
    m_OpenHud->Hide();
}

void BasePlayer::SwitchMain(const std::shared_ptr<EquipVO>& equip) {
    // Only the model changes. The record keeps its main weapon, so the attack animation and speed
    // still come from that, and ResetMain can restore it.
    if (PlayerView* shown = playerView()) shown->AddEquip(EquipPart::Main, equip);
}

void BasePlayer::ResetMain() {
    PlayerView* shown = playerView();
    if (!shown) return;
    // Read from the record, which undoes SwitchMain: the real weapon returns, or the hand is
    // emptied if there is none.
    if (const auto weapon = m_PlayerVO ? m_PlayerVO->mainWeapon() : nullptr) {
        shown->AddEquip(EquipPart::Main, weapon);
        return;
    }
    shown->RemoveEquip(EquipPart::Main);
}

engine::GameObject* BasePlayer::GetEquipGO(EquipPart part) const {
    const PlayerView* shown = playerView();
    return shown ? shown->GetEquipGO(part) : nullptr;
}

void BasePlayer::PlayAtlEffect() {
    const auto weapon = m_PlayerVO ? m_PlayerVO->mainWeapon() : nullptr;
    const auto& row = weapon ? weapon->equipData() : nullptr;
    if (!row) return;
    if (row->atkEffect.empty()) {
        Debugger::LogFormat("BasePlayer: weapon {0} has no attack effect", weapon->id());
        return;
    }
    ParticleEffect* effect = ParticleEffect::Create(row->atkEffect, 5);
    if (!effect) return;
    engine::GameObject* hand = GetEquipGO(EquipPart::Main);
    // The mount is optional: without a hand model or an "atkEffect" child the effect still plays,
    // only unparented.
    if (engine::Transform* mount = hand ? hand->transform().Find("atkEffect") : nullptr)
        effect->SetParent(mount);
    effect->Play();
}

void BasePlayer::StartDigestion() {
    if (m_PlayerVO) m_PlayerVO->StartDigestion();
}

void BasePlayer::StopDigestion() {
    if (m_PlayerVO) m_PlayerVO->StopDigestion();
}

void BasePlayer::StopAllBodyState(const Args& args) {
    if (m_PlayerVO) m_PlayerVO->StopDigestionAndBleed(args);
}

void BasePlayer::OnDoDefaultHandler(const Args&) {
    DoDefaultAction();
}

void BasePlayer::AddEvent() {
    Character::AddEvent();
    // Unregistering names the same event, object and method, so a handler added here needs its
    // match in RemoveEvent and in the destructor.
    BroadcastEvent::Register(EventConst::INVENTORY_DO_DEFAULT, {this, &BasePlayer::OnDoDefaultHandler});
    BroadcastEvent::Register(EventConst::PLAYER_STOP_BODY_STATE, {this, &BasePlayer::StopAllBodyState});
}

void BasePlayer::RemoveEvent() {
    BroadcastEvent::Unregister(EventConst::INVENTORY_DO_DEFAULT, {this, &BasePlayer::OnDoDefaultHandler});
    BroadcastEvent::Unregister(EventConst::PLAYER_STOP_BODY_STATE, {this, &BasePlayer::StopAllBodyState});
    Character::RemoveEvent();
}

void BasePlayer::OnEquipChangeHandler(int index) {
    // A change in the assist slot touches neither the models nor the broadcast.
    if (index == kAssist) return;
    Equip(index);
    // Sent after Equip, so listeners find the view already updated.
    BroadcastEvent::Dispatch(EventConst::PLAYER_CHANGE_EQUIP, Args{id(), index});
}

void BasePlayer::Equip(int index) {
    PlayerView* shown = playerView();
    if (!shown || !m_PlayerVO) return;
    const auto part = static_cast<EquipPart>(index);
    const auto item = EquipIn(*m_PlayerVO, part);
    // Skin parts cannot be left bare: an empty slot shows the record's own body asset, while other
    // parts simply lose their model.
    if (EquipUtil::IsSkin(part)) {
        if (item)
            shown->Dress(part, item);
        else
            shown->Skin(part, m_PlayerVO->GetBodyAssetPath(part));
    } else if (part == EquipPart::Assist) {
        shown->UpdateCommandBuffer();
        return;
    } else if (item) {
        shown->AddEquip(part, item);
    } else {
        shown->RemoveEquip(part);
    }
    // The idle animation depends on the main weapon, so the default action runs again to pick the
    // right one.
    if (part == EquipPart::Main) DoDefaultAction();
    shown->UpdateCommandBuffer();
}

void BasePlayer::OnHealthChangeHandler(int change) {
    // The sign lives in the text, so a loss is negated first: with "- {0}", a change of -5 reads
    // "- 5". Zero takes the loss text as well.
    const std::string text =
        change <= 0 ? StringFormat::Format(TextConfig::GetLanguangeString("TIP_HP_DOWN", "- {0}"), -change)
                    : StringFormat::Format(TextConfig::GetLanguangeString("TIP_HP_UP", "+ {0}"), change);
    UIManager::Instance().ShowPlayerTextBlood(text, view() ? view()->transform() : nullptr);
}

void BasePlayer::Unsubscribe() {
    // The tokens mean something only to the record that issued them, so this has to run while
    // m_PlayerVO still points to it.
    if (!m_PlayerVO) return;
    m_PlayerVO->onEquipChange.Remove(m_EquipToken);
    m_PlayerVO->onHealthChange.Remove(m_HealthToken);
    m_EquipToken = 0;
    m_HealthToken = 0;
}

void BasePlayer::Destroy() {
    // Only the local player clears the shared pointer; destroying any other figure leaves it in
    // place.
    if (self().get() == this) s_Self.reset();
    // Comes before the record is dropped, since Unsubscribe does nothing without one.
    Unsubscribe();
    m_PlayerVO = nullptr;
    // The huds were given the view's transform as their target, so they go before
    // Character::Destroy runs.
    if (m_playerHud) m_playerHud->Destroy();
    m_playerHud = nullptr;
    if (m_OpenHud) m_OpenHud->Destroy();
    m_OpenHud = nullptr;
    Character::Destroy();
}

void BasePlayer::OnDestroy() {
    // This class never starts m_Timer; it is there for subclasses, and one they leave set is
    // destroyed here.
    if (m_Timer) m_Timer->Destroy();
    m_Timer = nullptr;
    Character::OnDestroy();
}
