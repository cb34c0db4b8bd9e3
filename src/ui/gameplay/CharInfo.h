#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

class ICharacterVO;

// The name-and-health panel of the enemy being fought: "txt_name", "txt_health", and "img_health", whose
// horizontal scale is the health fraction.
class CharInfo {
public:
    explicit CharInfo(engine::Transform* info);

    // Opens the panel when hidden and shows the character; a maximum of 0 or less counts as 1.
    void Update(const ICharacterVO& vo);
    void Show();
    void Hide();
    void SetName(const std::string& name);
    void SetHealth(int health);
    // Clamped to 0 ... 1.
    void SetHealthProcess(float process);

    engine::GameObject* info() const { return m_Info.get(); }
    engine::Transform* healthProcess() const { return m_HealthProcess.get(); }
    engine::ui::Text* nameText() const { return m_TxtName.get(); }
    engine::ui::Text* healthText() const { return m_TxtHealth.get(); }

private:
    engine::Ref<engine::GameObject> m_Info;
    engine::Ref<engine::Transform> m_HealthProcess;
    engine::Ref<engine::ui::Text> m_TxtName;
    engine::Ref<engine::ui::Text> m_TxtHealth;
};
