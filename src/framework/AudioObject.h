#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/pool/PoolObject.h"

// One sound channel's player: an audio source on its own scene object "Audio Object" under the audio
// manager, whose clip is loaded by key through the object pool ("data/audio/<key>.audio"). A request made
// before the clip is there is applied once it has loaded.
class AudioObject : public std::enable_shared_from_this<AudioObject> {
public:
    enum class AudioObjectMode { None = 0, Play = 1, PlayDelayed = 2, Pause = 3, Stop = 4 };

    // Objects made so far; the first one gets id 1.
    static inline int audioID = 0;

    // Constructs, then Reset(key): the clip request needs the object shared.
    static std::shared_ptr<AudioObject> Create(const std::string& key);
    explicit AudioObject(const std::string& key);
    ~AudioObject();
    AudioObject(const AudioObject&) = delete;
    AudioObject& operator=(const AudioObject&) = delete;

    void Reset(const std::string& key);
    void Load(const std::string& key);
    void Play();
    void PlayDelayed(float delay);
    void Pause();
    void Stop();
    // Applies the requested mode to the source, once there is a clip.
    void SetDirty();
    void DestroyClip();
    void Destroy();

    int id() const { return m_Id; }
    const std::string& key() const { return m_Key; }
    float volume() const;
    void setVolume(float value);
    bool loop() const;
    void setLoop(bool value);
    bool isPlaying() const;
    AudioObjectMode mode() const { return m_Mode; }
    const std::shared_ptr<engine::AudioClip>& clip() const { return m_Clip; }
    engine::AudioSource* source() const { return m_Source.get(); }

    // The asset path of a clip key.
    static std::string AssetPath(const std::string& key);

private:
    // Waits, once per frame, until the clip reports its data loaded, then gives it to the source.
    static engine::Routine CheckAudio(std::weak_ptr<AudioObject> self);
    void OnClipDelivered(const std::string& requested, const PoolObject& delivered);

    int m_Id = 0;
    std::string m_Key;
    engine::Ref<engine::GameObject> m_Object;
    engine::Ref<engine::AudioSource> m_Source;
    std::shared_ptr<engine::AudioClip> m_Clip;
    PoolObject m_Pooled;
    AudioObjectMode m_Mode = AudioObjectMode::None;
    float m_Delay = 0.0f;
    engine::RoutineHandle m_Check;
};
