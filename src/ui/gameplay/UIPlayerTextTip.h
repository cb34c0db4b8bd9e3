#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/gameplay/UIFloatingText.h"

class Player;

// The local player character's one-line tip (which tool a collect needs, say): it slides in from the right
// over 0.5 s while it fades in, holds for 3 s, slides down and out over 0.5 s, and waits for the next tip.
// The character keeps it for its life; a tip asked for while one shows is dropped.
class UIPlayerTextTip : public UIFloatingText {
public:
    static constexpr float kHoldSeconds = 3.0f;

    explicit UIPlayerTextTip(std::string path);

    // Keeps the player's view transform (it does not place the tip).
    void SetPlayer(Player& player);
    engine::Transform* playerTransform() const { return m_playerTransform.get(); }
    void Destroy() override;

protected:
    void Ready() override;
    void Play() override;

private:
    void Hold();
    void SlideOut();

    engine::Ref<engine::Transform> m_playerTransform;
};
