/*
 * Shows the card of a map field and starts the trip there by running or walking, or enters the
 * field when the player already stands on it. OnRefresh stores both fields and the distance
 * between them and draws the card; UPDATE_MOVE_TIME broadcasts afterwards refresh only the state
 * of the travel buttons. The click handlers use the same stored distance, so the trip started
 * follows the same formulas as the figures shown. OnClose clears this state.
 */
#include "ui/meta/UIFieldInfo.h"

#include <cctype>
#include <glm/vec4.hpp>

#include "config/ConfigTextFormat.h"
#include "config/TextConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/TimeUtil.h"
#include "game/Account.h"
#include "scene/MapMoveConst.h"
#include "scene/SceneManager.h"
#include "scene/WalkType.h"
#include "scene/WorldManager.h"
#include "ui/framework/LayoutPart.h"
#include "ui/framework/UIUtil.h"

namespace {
using layout_part::SetShown;
using layout_part::SetText;

// Narrowed to 32 bits; the click handlers add the trip's seconds to it to get the arrival time.
int32_t Now() {
    return static_cast<int32_t>(TimeUtil::currentLocalTime());
}

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast. The text is converted byte by byte, so only single-byte letters can
    // change.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void SetLevel(const engine::Ref<UIDetailItem>& row, int value) {
    if (UIDetailItem* live = row.get()) live->setCount(value);
}
}  // namespace

void UIFieldInfo::OnInit() {
    UIWindow::OnInit();
    using engine::Ref;
    using namespace engine::ui;
    m_Title = Ref<Text>(GetComponent<Text>("panel/top/title"));
    m_BtnClose = Ref<Button>(GetComponent<Button>("panel/top/btn_close"));
    m_Image = Ref<Image>(GetComponent<Image>("panel/icon"));
    m_TxtSpeed = Ref<Text>(GetComponent<Text>("panel/txt_speed"));
    m_BtnRun = Ref<SmartButton>(GetComponent<SmartButton>("panel/panel_btn/btn_run"));
    m_RunEnergy = Ref<Text>(GetComponent<Text>("panel/panel_btn/btn_run/energy"));
    m_RunTime = Ref<Text>(GetComponent<Text>("panel/panel_btn/btn_run/time"));
    m_BtnWalk = Ref<SmartButton>(GetComponent<SmartButton>("panel/panel_btn/btn_walk"));
    m_WalkTime = Ref<Text>(GetComponent<Text>("panel/panel_btn/btn_walk/time"));
    if (engine::Transform* detail = Find("panel/detail"))
        m_Detail = Ref<engine::GameObject>(&detail->gameObject());
    m_Threat = Ref<UIDetailItem>(GetComponent<UIDetailItem>("panel/threat"));
    m_Wood = Ref<UIDetailItem>(GetComponent<UIDetailItem>("panel/detail/wood"));
    m_Stone = Ref<UIDetailItem>(GetComponent<UIDetailItem>("panel/detail/stone"));
    m_Metal = Ref<UIDetailItem>(GetComponent<UIDetailItem>("panel/detail/metal"));
    m_Loot = Ref<UIDetailItem>(GetComponent<UIDetailItem>("panel/detail/loot"));
}

void UIFieldInfo::OnAddEvent() {
    UIWindow::OnAddEvent();
    if (engine::ui::Button* close = m_BtnClose.get())
        close->onClick().AddListener(this, &UIFieldInfo::OnCloseClick);
    if (SmartButton* run = m_BtnRun.get()) run->onClick().AddListener(this, &UIFieldInfo::OnRunClick);
    if (SmartButton* walk = m_BtnWalk.get()) walk->onClick().AddListener(this, &UIFieldInfo::OnWalkClick);
    // m_Listening records this registration, so OnRemoveEvent unregisters only what was
    // registered.
    BroadcastEvent::Register(EventConst::UPDATE_MOVE_TIME, {this, &UIFieldInfo::RefreshTimeInfo});
    m_Listening = true;
}

void UIFieldInfo::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    if (engine::ui::Button* close = m_BtnClose.get())
        close->onClick().RemoveListener(this, &UIFieldInfo::OnCloseClick);
    if (SmartButton* run = m_BtnRun.get()) run->onClick().RemoveListener(this, &UIFieldInfo::OnRunClick);
    if (SmartButton* walk = m_BtnWalk.get()) walk->onClick().RemoveListener(this, &UIFieldInfo::OnWalkClick);
    if (m_Listening)
        BroadcastEvent::Unregister(EventConst::UPDATE_MOVE_TIME, {this, &UIFieldInfo::RefreshTimeInfo});
    m_Listening = false;
}

// With the fields gone, RefreshMoveState returns at once if a broadcast still arrives, and no old
// distance can start a trip.
void UIFieldInfo::OnClose() {
    UIWindow::OnClose();
    m_CurrentField.reset();
    m_Field.reset();
    m_Distance.reset();
}

// A card opened while the field stood on is not on the map keeps what it showed.
void UIFieldInfo::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    if (args.empty()) return;
    // Both rows are resolved into locals before either member is replaced, so the card never pairs
    // a new field with an outdated current one.
    auto current = WorldManager::Instance().GetField(Account::Instance().currentMapId);
    if (!current) return;
    auto field = args[0].GetObject<const FieldDD>();
    if (!field) {
        Debugger::LogWarning("UIFieldInfo: opened without a field row; nothing shown");
        return;
    }
    m_CurrentField = std::move(current);
    m_Field = std::move(field);

    SetText(m_Title, Upper(m_Field->name));
    UIUtil::SetIcon(m_Image.get(), FieldDD::GetFieldImg(m_Field->type));
    if (m_Field->isHome) {
        SetShown(m_Detail, false);
    } else {
        SetShown(m_Detail, true);
        SetLevel(m_Threat, m_Field->threat);
        SetLevel(m_Wood, m_Field->wood);
        SetLevel(m_Stone, m_Field->stone);
        SetLevel(m_Metal, m_Field->metal);
        SetLevel(m_Loot, m_Field->loot);
    }
    // Has to follow both assignments, since it measures between them, and precede the two calls
    // below, which read the result.
    m_Distance = Distance();
    // Without a distance the field stood on can still be entered, so only a real trip is worth a
    // warning.
    if (!IsCurrent() && !m_Distance)
        Debugger::LogWarningFormat(
            "UIFieldInfo: no trip between fields {0} and {1}, one has no place on the map",
            m_CurrentField->id, m_Field->id);
    RefreshMoveState();
    WriteTripFigures();
    if (engine::ui::Text* speed = m_TxtSpeed.get()) {
        if (m_Field->isOpen) {
            speed->setColor(glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
            speed->setText(TextConfig::GetLanguangeString("UI_WORLDMAP_MOVETIPS", "Choose speed mode.."));
        } else {
            speed->setColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
            speed->setText(
                TextConfig::GetLanguangeString("UI_WORLDMAP_MESSAGEBOX_COMING_SOON", "COMING SOON!"));
        }
    }
}

void UIFieldInfo::RefreshTimeInfo(const Args&) {
    RefreshMoveState();
}

// The buttons of a closed field, or of a trip the map cannot measure, stay hidden. The trip's figures
// depend on the two fields only: they are written when the card is drawn, not on every tick.
void UIFieldInfo::RefreshMoveState() {
    // Broadcasts can arrive before a field has been shown or after the card was closed.
    if (!m_Field || !m_CurrentField) return;
    if (IsCurrent()) {
        // The order matters: SetTravelShown shows both buttons of an open field, then
        // SetDirectEnterInfo hides the run button again. The other way round, running would be
        // offered to the field already stood on.
        SetTravelShown(m_Field->isOpen);
        SetDirectEnterInfo();
        return;
    }
    SetTravelShown(m_Field->isOpen && m_Distance.has_value());
}

// The running time is derived from the energy, not straight from the distance. OnRunClick computes
// both in the same way, so a change to one has to be made in the other.
void UIFieldInfo::WriteTripFigures() {
    if (IsCurrent() || !m_Distance) return;
    const int energy = MapMoveConst::RunEnergy(*m_Distance);
    SetText(m_RunTime, TimeUtil::getDateText(MapMoveConst::RunSeconds(energy)));
    SetText(m_WalkTime, TimeUtil::getDateText(MapMoveConst::WalkSeconds(*m_Distance)));
    SetText(m_RunEnergy, std::to_string(energy));
}

void UIFieldInfo::SetTravelShown(bool shown) {
    SetShown(m_BtnRun, shown);
    SetShown(m_BtnWalk, shown);
}

// The walk button doubles as the enter button; OnWalkClick tells the two uses apart with
// IsCurrent.
void UIFieldInfo::SetDirectEnterInfo() {
    if (SmartButton* walk = m_BtnWalk.get()) walk->setText("Enter");
    SetShown(m_BtnRun, false);
    SetShown(m_RunTime, false);
    SetShown(m_WalkTime, false);
}

bool UIFieldInfo::IsCurrent() const {
    return m_Field && m_CurrentField && m_Field->id == m_CurrentField->id;
}

// An empty result means that a field is missing or its position text does not parse. That is
// different from a distance of zero, which is a valid measurement.
std::optional<float> UIFieldInfo::Distance() const {
    if (!m_Field || !m_CurrentField) return std::nullopt;
    const auto from = ConfigTextFormat::ParseVector3(m_CurrentField->position);
    const auto to = ConfigTextFormat::ParseVector3(m_Field->position);
    if (!from || !to) return std::nullopt;
    return MapMoveConst::Distance(*from, *to);
}

void UIFieldInfo::OnCloseClick() {
    Close();
}

// A run starts only while the player is staying put, the target is another field and the distance
// is known; in any other case the press just closes the card. If Now() gives 1000 and the run
// takes 90 seconds, the arrival time passed on is 1090.
void UIFieldInfo::OnRunClick() {
    // Close may drop the last other reference to this window, so it is held until the handler
    // returns.
    const auto keep = shared_from_this();
    const auto d = m_Distance;
    if (Account::Instance().moveType == WalkType::STAY && !IsCurrent() && d) {
        const int energy = MapMoveConst::RunEnergy(*d);
        WorldManager::Instance().StartMoveToPoint(m_Field->id, WalkType::RUN,
                                                  Now() + MapMoveConst::RunSeconds(energy), energy);
    }
    Close();
}

void UIFieldInfo::OnWalkClick() {
    const auto keep = shared_from_this();
    // Copied because closing clears m_Field, while EnterScene below still needs the row after
    // Close.
    const auto field = m_Field;
    if (Account::Instance().moveType != WalkType::STAY || !field) {
        Close();
        return;
    }
    // The player is already here, so no trip is made: the card closes first and the scene is
    // entered from the copied row.
    if (IsCurrent()) {
        Close();
        SceneManager::Instance().EnterScene(field);
        return;
    }
    // Walking costs no energy, hence the final 0. Without a distance no move starts and the card
    // simply closes.
    if (const auto d = m_Distance)
        WorldManager::Instance().StartMoveToPoint(field->id, WalkType::WALK,
                                                  Now() + MapMoveConst::WalkSeconds(*d), 0);
    Close();
}
