/*
 * Plays audio through one AudioObject per AudioType, kept in m_Dict. The Play calls with a path go
 * through Prepare, which creates the channel or points it at another clip; those without a path
 * reuse the channel through Existing. Both set volume and loop first, then start playback only if
 * CanPlay allows the type. Update copies the wanted pause and volume to the engine's listener.
 */
#include "framework/AudioManager.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioTypes.h"
#include "framework/Debugger.h"

namespace {

engine::Ref<AudioManager>& Current() {
    static engine::Ref<AudioManager> instance;
    return instance;
}

}  // namespace

// Creates the manager on first use and registers the audio types before the component is added.
// Use existing() to look without creating one.
AudioManager& AudioManager::instance() {
    if (AudioManager* manager = Current().get()) return *manager;
    engine::AudioTypes::Register();
    engine::GameObject& object = engine::GameObject::Create("Audio Manager");
    engine::DontDestroyOnLoad(object);
    auto& manager = object.AddComponent<AudioManager>();
    Current() = manager.ref<AudioManager>();
    return manager;
}

AudioManager* AudioManager::existing() {
    return Current().get();
}

void AudioManager::Awake() {
    m_Pause = false;
    m_Volume = 1.0f;
}

// Runs each frame, so a pause or volume set directly on the listener by other code lasts only
// until the next Update. The comparisons skip needless writes.
void AudioManager::Update() {
    if (engine::AudioListener::pause() != m_Pause) engine::AudioListener::setPause(m_Pause);
    if (engine::AudioListener::volume() != m_Volume) engine::AudioListener::setVolume(m_Volume);
}

void AudioManager::OnDestroy() {
    // The channel objects go with the manager's object; their clips go back to the pools.
    for (auto& [type, object] : m_Dict) object->DestroyClip();
    // Cleared only after the loop has called DestroyClip on each channel, since the map is how
    // they are reached.
    m_Dict.clear();
    if (Current().get() == this) Current() = nullptr;
}

// Reads the listener's real state, not m_Pause, so the two can differ until Update has run.
bool AudioManager::pause() const {
    return engine::AudioListener::pause();
}

float AudioManager::volume() const {
    return engine::AudioListener::volume();
}

void AudioManager::setIsOnMusic(bool value) {
    // Set before Play, which asks CanPlay and would be refused with the old value. There is no
    // early return for an unchanged value: passing true again calls Play again at volume 1,
    // looped. With no music channel yet, nothing happens.
    m_IsOnMusic = value;
    if (value)
        Play(AudioType::Music, 1.0f, true);
    else
        Stop(AudioType::Music);
}

void AudioManager::setIsOnSound(bool value) {
    if (m_IsOnSound == value) return;
    m_IsOnSound = value;
    // Switching sound back on only lifts the block; sounds stopped earlier are not restarted.
    if (value) return;
    // MultiSound is left alone, matching CanPlay, which allows it whatever the switches say.
    Stop(AudioType::UI);
    Stop(AudioType::SingleSound);
}

bool AudioManager::CanPlay(AudioType type) const {
    switch (type) {
        case AudioType::UI:
        case AudioType::SingleSound:
            return m_IsOnSound;
        case AudioType::Music:
            return m_IsOnMusic;
        case AudioType::MultiSound:
            return true;
    }
    return false;
}

AudioObject* AudioManager::Prepare(AudioType type, const std::string& path, float volume, bool loop) {
    if (path.empty()) {
        Debugger::LogError("play audio failed, path can't be null or empty.");
        return nullptr;
    }
    // Adds an empty entry for a new type, which the next step fills; a channel that exists is
    // reused.
    auto& object = m_Dict[type];
    if (!object)
        object = AudioObject::Create(path);
    else if (object->key() != AudioObject::AssetPath(path))
        object->Reset(path);
    // Applied on every call, so a channel keeps no volume or loop from its previous clip.
    object->setVolume(volume);
    object->setLoop(loop);
    return object.get();
}

AudioObject* AudioManager::Existing(AudioType type, float volume, bool loop) {
    AudioObject* object = channel(type);
    if (!object) return nullptr;
    object->setVolume(volume);
    object->setLoop(loop);
    return object;
}

// The channel is prepared even when the type is switched off. Music requested while off is
// therefore silent but remembered, and setIsOnMusic(true) later starts it.
void AudioManager::Play(AudioType type, const std::string& path, float volume, bool loop) {
    AudioObject* object = Prepare(type, path, volume, loop);
    if (object && CanPlay(type)) object->Play();
}

// Replays the clip the channel already holds; does nothing if no call with a path has created that
// channel.
void AudioManager::Play(AudioType type, float volume, bool loop) {
    AudioObject* object = Existing(type, volume, loop);
    if (object && CanPlay(type)) object->Play();
}

void AudioManager::PlayDelayed(AudioType type, const std::string& path, float delay, float volume,
                               bool loop) {
    AudioObject* object = Prepare(type, path, volume, loop);
    if (object && CanPlay(type)) object->PlayDelayed(delay);
}

void AudioManager::PlayDelayed(AudioType type, float delay, float volume, bool loop) {
    AudioObject* object = Existing(type, volume, loop);
    if (object && CanPlay(type)) object->PlayDelayed(delay);
}

void AudioManager::Pause(AudioType type) {
    if (AudioObject* object = channel(type)) object->Pause();
}

void AudioManager::Stop(AudioType type) {
    if (AudioObject* object = channel(type)) object->Stop();
}

// Uses find rather than [], so asking for an unused type gives null and adds no empty entry, which
// the loop in OnDestroy would dereference.
AudioObject* AudioManager::channel(AudioType type) const {
    const auto it = m_Dict.find(type);
    return it == m_Dict.end() ? nullptr : it->second.get();
}
