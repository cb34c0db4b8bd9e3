#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Shows a character's projected shadow (the child "shadow") only while the character stands in front of
// the main camera and inside its view.
class ShadowManager : public engine::Component {
public:
    // The character whose shadow this is; set by the character's view.
    engine::Ref<engine::Transform> fatherView;

    engine::GameObject* shadow() const { return m_Shadow.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    bool InView() const;

    engine::Ref<engine::GameObject> m_Shadow;
};
