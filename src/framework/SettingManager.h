#pragma once

#include "framework/BaseInstance.h"
#include "framework/SettingInfo.h"

struct SettingKey {
    static constexpr const char* MUSIC = "setting_music";
    static constexpr const char* SOUND = "setting_sound";
    static constexpr const char* LANGUAGE = "setting_language";
};

// The player's music, sound and language settings; the audio follows the pending values at once, the store
// only on Save.
class SettingManager : public BaseInstance<SettingManager> {
public:
    void Init() { SyncAudio(); }

    bool music() const { return m_Music.value(); }
    void setMusic(bool on);
    bool sound() const { return m_Sound.value(); }
    void setSound(bool on);
    int language() const { return m_Language.value(); }
    void setLanguage(int value) { m_Language.setValue(value); }

    bool isDirty() const { return m_Music.isDrity() || m_Sound.isDrity() || m_Language.isDrity(); }
    void Save();
    void Clear();
    void SyncAudio();

private:
    SettingInfo<bool> m_Music{SettingKey::MUSIC, true};
    SettingInfo<bool> m_Sound{SettingKey::SOUND, true};
    SettingInfo<int> m_Language{SettingKey::LANGUAGE, 0};
};
