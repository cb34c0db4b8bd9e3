#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// One picture of the interact button with its pressed look, the child "down".
class InteractIconState {
public:
    explicit InteractIconState(engine::Transform* icon);

    void Enable();
    void Disable();
    void Down();
    void Up();

    engine::GameObject* icon() const { return m_Icon.get(); }
    engine::GameObject* downIcon() const { return m_DownIcon.get(); }

private:
    engine::Ref<engine::GameObject> m_Icon;
    engine::Ref<engine::GameObject> m_DownIcon;
};
