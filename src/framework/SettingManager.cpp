/*
 * Passes each audio switch to the pending setting and to AudioManager together. Clear has to call
 * SyncAudio because the audio already follows the values being dropped.
 */
#include "framework/SettingManager.h"

#include "engine/PlayerPrefs.h"
#include "framework/AudioManager.h"

void SettingManager::setMusic(bool on) {
    m_Music.setValue(on);
    AudioManager::instance().setIsOnMusic(on);
}

void SettingManager::setSound(bool on) {
    m_Sound.setValue(on);
    AudioManager::instance().setIsOnSound(on);
}

void SettingManager::Save() {
    m_Music.Save();
    m_Sound.Save();
    m_Language.Save();
    // Runs last, after the three settings have put their changes into the store.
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
    AudioManager::instance().setIsOnMusic(m_Music.value());
    AudioManager::instance().setIsOnSound(m_Sound.value());
}
