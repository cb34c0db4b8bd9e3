#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/gameplay/UIFloatingText.h"

// A health change of the local player ("- 5", "+ 3", formatted by the character), floated up from where its
// figure stood when the number started; fully opaque for its 0.6 s, then gone.
class UIPlayerTextBlood : public UIFloatingText {
public:
    UIPlayerTextBlood(std::string path, std::string text, engine::Transform* target);

    engine::Transform* targetCache() const { return m_TargetCache.get(); }

protected:
    void Ready() override;
    void Play() override;

private:
    engine::Ref<engine::Transform> m_TargetCache;
};
