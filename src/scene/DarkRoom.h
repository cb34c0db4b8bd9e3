#pragma once

#include <memory>

#include "engine/Component.h"
#include "framework/Args.h"

namespace engine {
class Material;
}

// The dark overlay over a bunker room. It fades away when the gear connected to its room opens
// ("dark_room_fadeout" with its id), and never shows when its room was revealed before the scene began.
class DarkRoom : public engine::Component {
public:
    DarkRoom() = default;
    DarkRoom(const DarkRoom& other) : Component(other), id(other.id), timeToFade(other.timeToFade) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DarkRoom>(*this); }

    // The room's id, from the asset.
    int id = -1;
    // Seconds from full alpha (1) to none.
    float timeToFade = 1.0f;
    bool startFadeOut = false;
    bool isFinishedFadeOut = false;

    // Assets carry it by this type name ("id", "timeToFade").
    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A first argument that is not a number is logged and dropped.
    void StartFadeOutDarkRoom(const Args& args);
    void Hide();

    std::shared_ptr<engine::Material> m_Material;
    bool m_Listening = false;
};
