/*
 * Shows hunger and thirst icons on the player's hud, each with an easy and a hard look. Both a
 * refresh of the hud and the PLAYER_UPDATE_HEADTIP broadcast end in OnRefreshHandler, which reads
 * the current values from the player record and redraws both icons.
 */
#include "ui/gameplay/UIPlayerHud.h"

#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "game/PlayerVO.h"

namespace {
engine::Ref<engine::GameObject> ChildObject(engine::Transform* parent, const char* name) {
    engine::Transform* child = parent ? parent->Find(name) : nullptr;
    return child ? child->gameObject().ref() : engine::Ref<engine::GameObject>();
}
}  // namespace

// A missing icon or child leaves an empty reference, and the methods below then skip it.
UIPlayerHud::PropertyItem::PropertyItem(engine::Transform* icon)
    : m_Icon(icon ? icon->gameObject().ref() : engine::Ref<engine::GameObject>()),
      m_Easy(ChildObject(icon, "easy")),
      m_Hard(ChildObject(icon, "hard")) {}

void UIPlayerHud::PropertyItem::setIsHard(bool value) const {
    if (engine::GameObject* easy = m_Easy.get()) easy->SetActive(!value);
    if (engine::GameObject* hard = m_Hard.get()) hard->SetActive(value);
}

void UIPlayerHud::PropertyItem::SetActive(bool value) const {
    if (engine::GameObject* icon = m_Icon.get()) icon->SetActive(value);
}

void UIPlayerHud::OnInit() {
    UIHudBase::OnInit();
    m_Hunger = PropertyItem(Find("property/hunger"));
    m_Thirsty = PropertyItem(Find("property/thirsty"));
    // Both icons stay hidden until a refresh finds a player record to read.
    m_Hunger.SetActive(false);
    m_Thirsty.SetActive(false);
}

void UIPlayerHud::OnAddEvent() {
    UIHudBase::OnAddEvent();
    BroadcastEvent::Register(EventConst::PLAYER_UPDATE_HEADTIP, {this, &UIPlayerHud::OnRefreshHandler});
}

void UIPlayerHud::OnRemoveEvent() {
    UIHudBase::OnRemoveEvent();
    BroadcastEvent::Unregister(EventConst::PLAYER_UPDATE_HEADTIP, {this, &UIPlayerHud::OnRefreshHandler});
}

void UIPlayerHud::OnRefresh(const Args& args) {
    UIHudBase::OnRefresh(args);
    OnRefreshHandler(args);
}

// The arguments are ignored because the values come from the record. If the record is gone, the
// icons keep their last look.
void UIPlayerHud::OnRefreshHandler(const Args&) {
    const auto record = m_PlayerVO.lock();
    if (!record) return;
    Draw(m_Hunger, record->hungerSystem.value);
    Draw(m_Thirsty, record->thirstySystem.value);
}

// A value equal to MIX already hides the icon. Below MIX it shows, with the hard look when the
// value is also at or below MAX and the easy look otherwise.
void UIPlayerHud::Draw(const PropertyItem& icon, int value) {
    if (value >= MIX) {
        icon.SetActive(false);
        return;
    }
    icon.SetActive(true);
    icon.setIsHard(value <= MAX);
}
