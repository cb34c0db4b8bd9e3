/*
 * Paints a character's name, health number and health bar into a panel found once at construction.
 * Update is the full path: it opens the panel if needed and then calls the three setters, which
 * can also be used alone. Parts are held as engine::Ref and looked up at each use, so a part the
 * layout lacks is skipped.
 */
#include "ui/gameplay/CharInfo.h"

#include <algorithm>

#include "game/ICharacterVO.h"

namespace {
engine::ui::Text* TextAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}
}  // namespace

CharInfo::CharInfo(engine::Transform* info) {
    if (!info) return;
    m_Info = engine::Ref<engine::GameObject>(&info->gameObject());
    m_HealthProcess = engine::Ref<engine::Transform>(info->Find("img_health"));
    m_TxtName = engine::Ref<engine::ui::Text>(TextAt(info, "txt_name"));
    m_TxtHealth = engine::Ref<engine::ui::Text>(TextAt(info, "txt_health"));
}

void CharInfo::Update(const ICharacterVO& vo) {
    engine::GameObject* panel = m_Info.get();
    if (panel && !panel->activeSelf()) Show();
    SetName(vo.name());
    SetHealth(vo.health());
    const int maxHealth = vo.maxHealth();
    // The maximum is raised to 1 to avoid dividing by zero: 30 of 120 gives 0.25, while 5 of 0
    // gives 5, which SetHealthProcess clamps to a full bar.
    SetHealthProcess(static_cast<float>(vo.health()) / static_cast<float>(maxHealth > 0 ? maxHealth : 1));
}

void CharInfo::Show() {
    if (engine::GameObject* panel = m_Info.get()) panel->SetActive(true);
}

void CharInfo::Hide() {
    if (engine::GameObject* panel = m_Info.get()) panel->SetActive(false);
}

void CharInfo::SetName(const std::string& name) {
    if (engine::ui::Text* text = m_TxtName.get()) text->setText(name);
}

void CharInfo::SetHealth(int health) {
    if (engine::ui::Text* text = m_TxtHealth.get()) text->setText(std::to_string(health));
}

void CharInfo::SetHealthProcess(float process) {
    if (engine::Transform* bar = m_HealthProcess.get())
        bar->setLocalScale({std::clamp(process, 0.0f, 1.0f), 1.0f, 1.0f});
}
