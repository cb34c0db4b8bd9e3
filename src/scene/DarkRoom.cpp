/*
 * Fades an overlay out and switches its object off, driven by a broadcast that carries a room id.
 * The event handler only raises startFadeOut; Update then lowers the material's alpha frame by
 * frame until Hide ends the fade. Start skips the fade for a room that is already in the manager's
 * list.
 */
#include "scene/DarkRoom.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Time.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LayoutProps.h"
#include "engine/render/Renderer.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "scene/FortressManager.h"

namespace {
constexpr float kShade = 231.0f / 255.0f;
constexpr float kStartAlpha = 0.8f;
constexpr float kGoneAlpha = 0.01f;
}  // namespace

void DarkRoom::Start() {
    BroadcastEvent::Register(EventConst::DARK_ROOM_FADEOUT, {this, &DarkRoom::StartFadeOutDarkRoom});
    m_Listening = true;
    if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) m_Material = renderer->material();
    if (m_Material) m_Material->SetColor("_Color", {kShade, kShade, kShade, kStartAlpha});
    const auto& shown = FortressManager::Instance().GetShowRoomList();
    // The room is already revealed, so the overlay goes at once, without waiting for an event.
    if (std::find(shown.begin(), shown.end(), id) != shown.end()) Hide();
}

void DarkRoom::OnDestroy() {
    // Start may not have run yet, in which case there is no registration to take back.
    if (!m_Listening) return;
    BroadcastEvent::Unregister(EventConst::DARK_ROOM_FADEOUT, {this, &DarkRoom::StartFadeOutDarkRoom});
    m_Listening = false;
}

void DarkRoom::StartFadeOutDarkRoom(const Args& args) {
    if (args.size() == 0) {
        Debugger::LogWarning("DarkRoom: a fade-out without a room id is dropped");
        return;
    }
    const std::string text = args[0].ToString();
    int room = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), room);
    // The whole text must be a number: "12" passes, while "12a" stops at the "a", leaves end short
    // of the text's end and is dropped.
    if (error != std::errc() || end != text.data() + text.size()) {
        Debugger::LogWarningFormat("DarkRoom: the room id \"{0}\" is not a number; dropped", text);
        return;
    }
    // The broadcast is not aimed at one overlay, so each compares the id with its own.
    if (room == id) startFadeOut = true;
}

void DarkRoom::Update() {
    if (!startFadeOut) return;
    // Without a material there is nothing to fade, and a fade time of zero or less would break the
    // division below, so both cases end at once.
    if (!m_Material || timeToFade <= 0.0f) {
        Hide();
        return;
    }
    glm::vec4 color = m_Material->GetColor("_Color");
    // With timeToFade 1 the alpha falls by 1 per second, so the way from 0.8 to the 0.01 limit
    // takes about 0.79 seconds.
    color.a -= engine::Time::deltaTime() / timeToFade;
    m_Material->SetColor("_Color", color);
    if (color.a <= kGoneAlpha) Hide();
}

void DarkRoom::Hide() {
    startFadeOut = false;
    isFinishedFadeOut = true;
    gameObject().SetActive(false);
}

void DarkRoom::RegisterType() {
    engine::ComponentRegistry::Register(
        "DarkRoom", [](engine::GameObject& owner, const nlohmann::json& props, engine::LayoutContext&) {
            auto& room = owner.AddComponent<DarkRoom>();
            const engine::LayoutProps p(props, owner.name());
            if (auto v = p.Int("id")) room.id = *v;
            if (auto v = p.Float("timeToFade")) room.timeToFade = *v;
            return static_cast<engine::Component*>(&room);
        });
}
