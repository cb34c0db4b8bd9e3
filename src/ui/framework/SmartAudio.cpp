/*
 * Turns a pointer click into an interface sound: the chosen type is looked up in a fixed table and
 * its key goes to the audio manager.
 */
#include "ui/framework/SmartAudio.h"

#include "engine/GameObject.h"
#include "framework/AudioManager.h"
#include "framework/Debugger.h"

const std::map<SmartAudio::UIAudioType, std::string>& SmartAudio::dict() {
    static const std::map<UIAudioType, std::string> keys = {{UIAudioType::Click, "ui_click"}};
    return keys;
}

std::string SmartAudio::audioKey() const {
    auto it = dict().find(audio);
    // A type without an entry gives an empty key, which the click handler treats as silence.
    return it == dict().end() ? std::string() : it->second;
}

void SmartAudio::Awake() {
    m_Selectable = engine::Ref<engine::ui::Selectable>(gameObject().GetComponent<engine::ui::Selectable>());
    if (!m_Selectable) Debugger::LogError("SmartAudio Component must be used with Selectable Component");
}

void SmartAudio::OnPointerClick(engine::ui::PointerEventData&) {
    const engine::ui::Selectable* s = m_Selectable.get();
    // Without a selectable, or with either component inactive, the click is silent.
    if (!isActiveAndEnabled() || !s || !s->isActiveAndEnabled()) return;
    const std::string key = audioKey();
    if (key.empty()) return;
    AudioManager::instance().PlayUI(key, 1.0f, false);
}
