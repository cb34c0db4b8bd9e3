#include "framework/SettingManager.h"

#include "engine/PlayerPrefs.h"
#include "framework/AudioManager.h"

void SettingManager::setMusic(bool on) {
    m_Music.setValue(on);
    AudioManager::Instance().isOnMusic = on;
}

void SettingManager::setSound(bool on) {
    m_Sound.setValue(on);
    AudioManager::Instance().isOnSound = on;
}

void SettingManager::Save() {
    m_Music.Save();
    m_Sound.Save();
    m_Language.Save();
    engine::PlayerPrefs::Save();
}

void SettingManager::Clear() {
    if (!isDirty()) return;
    m_Music.Clear();
    m_Sound.Clear();
    m_Language.Clear();
    SyncAudio();
}

void SettingManager::SyncAudio() {
    AudioManager::Instance().isOnMusic = m_Music.value();
    AudioManager::Instance().isOnSound = m_Sound.value();
}
