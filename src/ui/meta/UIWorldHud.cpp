/*
 * Keeps the hud over one map field in step with the account's trip and with the field's fortress
 * countdown. OnRefresh compares the trip's destination with the hud's own id, picks a state and
 * hands it to setState, which switches the parts of the layout on and off. Move-time broadcasts
 * run that same refresh. The fortress countdown takes a separate path through CheckFortressState
 * and doesn't depend on the trip state.
 */
#include "ui/meta/UIWorldHud.h"

#include "engine/GameObject.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/TimeUtil.h"
#include "game/Account.h"
#include "scene/WalkType.h"
#include "scene/WorldManager.h"

namespace {
// Both overloads accept null, so a part absent from the layout is passed over and callers need no
// test.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void UIWorldHud::OnInit() {
    UIHudBase::OnInit();
    m_speedUpTip = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("speedUpTip"));
    m_speedUpTxt = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("speedUpTip/speedUp"));
    m_energyIcon = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>("speedUpTip/energyIcon"));
    m_energyTxt = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("speedUpTip/energy"));
    m_destination = engine::Ref<engine::Transform>(Find("destination"));
    m_leftTime = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("destination/leftTime"));
    m_fortress = engine::Ref<engine::Transform>(Find("fortress"));
    m_fortressTime = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("fortress/time"));
    m_fortressTitle = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("fortress/title"));
    // Comes after the lookups, because setState and CheckFortressState both draw through the refs
    // bound above.
    setState(m_state);
    CheckFortressState();
}

void UIWorldHud::OnAddEvent() {
    // Held weakly: a hud dropped without Destroy is skipped.
    const auto self = std::static_pointer_cast<UIWorldHud>(shared_from_this());
    BroadcastEvent::Register(EventConst::UPDATE_MOVE_TIME,
                             BroadcastEventHandler(self, &UIWorldHud::OnMoveTimeHandler));
    BroadcastEvent::Register(EventConst::SHOW_FORTRESS_LEFT_TIME,
                             BroadcastEventHandler(self, &UIWorldHud::ShowFortressLeftTime));
    m_Listening = true;
    if (auto* button = m_speedUpTip.get()) {
        // The listener is stored inside a button that belongs to this hud, so it captures a weak
        // pointer; a strong one could keep the hud alive through its own button.
        button->onClick().AddListener([weak = std::weak_ptr<UIWorldHud>(self)] {
            if (auto hud = weak.lock()) hud->SpeedUpOrEnter();
        });
    }
}

void UIWorldHud::OnRemoveEvent() {
    // The flag makes a removal without an earlier add, or a second removal, skip the bus.
    if (m_Listening) {
        // Uses the plain pointer, unlike OnAddEvent: shared_from_this() would throw if no shared
        // owner were left by this time.
        BroadcastEvent::Unregister(EventConst::UPDATE_MOVE_TIME,
                                   BroadcastEventHandler(this, &UIWorldHud::OnMoveTimeHandler));
        BroadcastEvent::Unregister(EventConst::SHOW_FORTRESS_LEFT_TIME,
                                   BroadcastEventHandler(this, &UIWorldHud::ShowFortressLeftTime));
    }
    m_Listening = false;
    // Clears every listener on the button, including one added from elsewhere.
    if (auto* button = m_speedUpTip.get()) button->onClick().RemoveAllListeners();
}

void UIWorldHud::SpeedUpOrEnter() {
    BroadcastEvent::Dispatch(EventConst::SPEED_UP_OR_ENTER, Args{});
}

void UIWorldHud::CheckFortressState() {
    const int seconds = Account::Instance().GetFortressLeftTime(m_id);
    // Zero or fewer seconds hides the whole fortress node, and its old text is then left as it is.
    SetActive(m_fortress.get(), seconds > 0);
    if (seconds > 0)
        if (auto* text = m_fortressTime.get()) text->setText(TimeUtil::ConvertToProduceTime(seconds));
}

void UIWorldHud::ShowFortressLeftTime(const Args& args) {
    // The broadcast reaches all listening huds, so one for another field, or without arguments, is
    // ignored.
    if (args.empty() || args[0].GetInt() != m_id) return;
    CheckFortressState();
}

void UIWorldHud::OnMoveTimeHandler(const Args& args) {
    OnRefresh(args);
}

void UIWorldHud::setState(WorldHubState state) {
    // The state is stored even when the layout isn't ready, so a change made early is not lost:
    // OnInit passes the stored value in again.
    m_state = state;
    if (!ready()) return;
    using engine::ui::TextAnchor;
    switch (state) {
        case WorldHubState::WORLDHUBHIDE:
            SetActive(m_speedUpTip.get(), false);
            SetActive(m_destination.get(), false);
            break;
        // Leaves the energy number alone; OnRefresh switches that on after this call, together
        // with the cost.
        case WorldHubState::WORLDHUBSHOWWALK:
            SetActive(m_speedUpTip.get(), true);
            if (auto* text = m_speedUpTxt.get()) {
                text->setText("SPEEDUP");
                text->setAlignment(TextAnchor::MiddleLeft);
            }
            SetActive(m_destination.get(), true);
            SetActive(m_energyIcon.get(), true);
            break;
        case WorldHubState::WORLDHUBSHOWRUN:
        // Run and arrived share one look, a centred label without energy cost. They differ in the
        // label, WAIT or ENTER, and in the destination node, which is shown only while running.
        case WorldHubState::WORLDHUBARRIVED: {
            const bool run = state == WorldHubState::WORLDHUBSHOWRUN;
            SetActive(m_speedUpTip.get(), true);
            SetActive(m_speedUpTxt.get(), true);
            if (auto* text = m_speedUpTxt.get()) {
                text->setText(run ? "WAIT" : "ENTER");
                text->setAlignment(TextAnchor::MiddleCenter);
            }
            SetActive(m_destination.get(), run);
            SetActive(m_energyIcon.get(), false);
            SetActive(m_energyTxt.get(), false);
            break;
        }
        case WorldHubState::WORLDHUBSHOWLEFTTIME:
            SetActive(m_speedUpTip.get(), false);
            SetActive(m_destination.get(), true);
            break;
    }
}

// Follows the account's trip; the first refresh at or after the reach time ends the trip.
void UIWorldHud::OnRefresh(const Args&) {
    Account& account = Account::Instance();
    WorldManager& world = WorldManager::Instance();
    // A hud whose field is not the destination hides its trip parts and leaves the account
    // untouched, so only the destination's hud can end the trip.
    if (account.toMapId != m_id) {
        setState(WorldHubState::WORLDHUBHIDE);
        return;
    }
    if (auto* text = m_leftTime.get()) text->setText(world.GetMoveCostTimeString());
    const int type = static_cast<int>(account.moveType);
    // Move types 1 to 4 count as travelling. Any other value is shown as arrived, and the map's
    // moving quad is removed.
    if (type <= 0 || type > 4) {
        world.RemoveMapMovingQuad();
        setState(WorldHubState::WORLDHUBARRIVED);
        return;
    }
    // With a reach time of 1000, a refresh at 999 still shows the trip and one at 1000 ends it.
    // toMapId is kept, so later refreshes still pass the destination test above.
    if (TimeUtil::currentLocalTime() >= account.reachTime) {
        account.moveType = WalkType::STAY;
        account.currentMapId = account.toMapId;
        setState(WorldHubState::WORLDHUBARRIVED);
        world.RemoveMapMovingQuad();
        return;
    }
    // These two kinds of movement show WAIT; the remaining ones fall through to the walk look with
    // its energy cost.
    if (account.moveType == WalkType::RUN || account.moveType == WalkType::MOTORRUN) {
        setState(WorldHubState::WORLDHUBSHOWRUN);
        return;
    }
    setState(WorldHubState::WORLDHUBSHOWWALK);
    if (auto* text = m_energyTxt.get()) {
        // Has to be switched on again here, because the run and arrived states hide it and the
        // walk state doesn't restore it.
        text->gameObject().SetActive(true);
        text->setText(std::to_string(world.GetMoveCostEnergy()));
    }
}
