#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/gameplay/UIFloatingText.h"

// Damage dealt to a monster, popping out of its figure at a random side and height: it grows in over 0.5 s
// while it fades in, rises for 1 s while it fades out, and goes.
class UIMonsterTextBlood : public UIFloatingText {
public:
    UIMonsterTextBlood(std::string path, std::string text, engine::Transform* target);

    engine::Transform* targetCache() const { return m_TargetCache.get(); }

protected:
    void Ready() override;
    void Play() override;

private:
    engine::Ref<engine::Transform> m_TargetCache;
};
