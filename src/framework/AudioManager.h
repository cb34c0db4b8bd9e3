#pragma once

#include <string>

#include "framework/BaseInstance.h"

// The music and sound switches and the music channel. Nothing is heard on this platform: the manager keeps
// what it was asked to play.
class AudioManager : public BaseInstance<AudioManager> {
public:
    bool isOnMusic = true;
    bool isOnSound = true;

    void PlayMusic(const std::string& key, float volume);
    void StopMusic();
    const std::string& currentMusic() const { return m_CurrentMusic; }

private:
    std::string m_CurrentMusic;
};
