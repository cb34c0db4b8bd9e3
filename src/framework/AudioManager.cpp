#include "framework/AudioManager.h"

void AudioManager::PlayMusic(const std::string& key, float /*volume*/) {
    m_CurrentMusic = key;
}

void AudioManager::StopMusic() {
    m_CurrentMusic.clear();
}
