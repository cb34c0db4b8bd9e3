#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "framework/AudioObject.h"

// Plays the client's sounds on fixed channels, one sound at a time per channel: the looping music, the
// interface clicks and single effects. The music and sound switches gate the channels; the global pause
// and volume go to the engine's listener on the next frame. Lives on the kept object "Audio Manager".
class AudioManager : public engine::Component {
public:
    enum class AudioType { Music = 0, UI = 1, SingleSound = 2, MultiSound = 3 };

    static AudioManager& instance();
    // The manager when it exists, without making one.
    static AudioManager* existing();

    // The listener's current pause and volume; a request is applied on the next frame.
    bool pause() const;
    void setPause(bool value) { m_Pause = value; }
    float volume() const;
    void setVolume(float value) { m_Volume = value; }

    bool isOnMusic() const { return m_IsOnMusic; }
    // Off stops the music; on plays the music channel's clip anew, looping at full volume.
    void setIsOnMusic(bool value);
    bool isOnSound() const { return m_IsOnSound; }
    // Off stops the interface and single sounds; on starts nothing.
    void setIsOnSound(bool value);

    // `path` is the clip key ("bgm"), not the asset path.
    void Play(AudioType type, const std::string& path, float volume, bool loop);
    void Play(AudioType type, float volume, bool loop);
    void PlayDelayed(AudioType type, const std::string& path, float delay, float volume, bool loop);
    void PlayDelayed(AudioType type, float delay, float volume, bool loop);
    void Pause(AudioType type);
    void Stop(AudioType type);
    bool CanPlay(AudioType type) const;

    void PlayMusic(const std::string& path, float volume) { Play(AudioType::Music, path, volume, true); }
    void PlayMusic(float volume) { Play(AudioType::Music, volume, true); }
    void PlayMusicDelayed(const std::string& path, float delay, float volume) {
        PlayDelayed(AudioType::Music, path, delay, volume, true);
    }
    void PlayMusicDelayed(float delay, float volume) { PlayDelayed(AudioType::Music, delay, volume, true); }
    void PauseMusic() { Pause(AudioType::Music); }
    void StopMusic() { Stop(AudioType::Music); }
    void PlayUI(const std::string& path, float volume, bool loop) { Play(AudioType::UI, path, volume, loop); }
    void PlayUI(float volume, bool loop) { Play(AudioType::UI, volume, loop); }
    void PlayUIDelayed(const std::string& path, float delay, float volume, bool loop) {
        PlayDelayed(AudioType::UI, path, delay, volume, loop);
    }
    void PlayUIDelayed(float delay, float volume, bool loop) {
        PlayDelayed(AudioType::UI, delay, volume, loop);
    }
    void PauseUI() { Pause(AudioType::UI); }
    void StopUI() { Stop(AudioType::UI); }
    void PlaySingleSound(const std::string& path, float volume, bool loop) {
        Play(AudioType::SingleSound, path, volume, loop);
    }
    void PlaySingleSound(float volume, bool loop) { Play(AudioType::SingleSound, volume, loop); }
    void PlaySingleSoundDelayed(const std::string& path, float delay, float volume, bool loop) {
        PlayDelayed(AudioType::SingleSound, path, delay, volume, loop);
    }
    void PlaySingleSoundDelayed(float delay, float volume, bool loop) {
        PlayDelayed(AudioType::SingleSound, delay, volume, loop);
    }
    void PauseSingleSound() { Pause(AudioType::SingleSound); }
    void StopSingleSound() { Stop(AudioType::SingleSound); }
    // The several-at-once channel is not used by the game.
    void PlayMultiSound() {}
    void PlayMultiSoundDelayed() {}
    void PauseMultiSound() {}
    void StopMultiSound() {}

    // The channel's audio object, none before its first play with a path.
    AudioObject* channel(AudioType type) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The channel's object, made or moved to the key; none for an empty key (logged).
    AudioObject* Prepare(AudioType type, const std::string& path, float volume, bool loop);
    AudioObject* Existing(AudioType type, float volume, bool loop);

    bool m_Pause = false;
    float m_Volume = 1.0f;
    bool m_IsOnMusic = true;
    bool m_IsOnSound = true;
    std::map<AudioType, std::shared_ptr<AudioObject>> m_Dict;
    std::map<std::string, std::shared_ptr<AudioObject>> m_MultiDict;
};
