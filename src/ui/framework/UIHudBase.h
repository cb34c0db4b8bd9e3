#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/framework/Hud.h"
#include "ui/framework/UIWidget.h"

// The widget base of every hud: its instance sits on the Hud layer with a Hud component that follows the
// target. A target and an offset set before the layout is ready are kept and handed over in OnInit.
class UIHudBase : public UIWidget {
public:
    explicit UIHudBase(std::string path) : UIWidget(std::move(path)) {}

    // Empty once handed to the Hud.
    engine::Transform* target() const { return m_TargetCache.get(); }
    void setTarget(engine::Transform* value);
    glm::vec2 offset() const { return m_OffsetCache; }
    void setOffset(glm::vec2 value);
    Hud* hud() const { return m_Hud.get(); }

protected:
    void OnInit() override;

    engine::Ref<Hud> m_Hud;
    engine::Ref<engine::Transform> m_TargetCache;
    glm::vec2 m_OffsetCache{0.0f};
};
