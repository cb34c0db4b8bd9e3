/*
 * Drives one engine audio source with a clip borrowed from the object pool. Load() requests the
 * clip, OnClipDelivered() keeps it, and CheckAudio() hands it to the source once its data is
 * loaded, then calls SetDirty(). Play, PlayDelayed, Pause and Stop record a mode and call
 * SetDirty() too; with no clip held the mode simply stays, so the latest request wins when the
 * clip is ready.
 */
#include "framework/AudioObject.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/AudioManager.h"
#include "framework/pool/PoolManager.h"

std::shared_ptr<AudioObject> AudioObject::Create(const std::string& key) {
    auto object = std::make_shared<AudioObject>(key);
    // weak_from_this() is empty while the constructor runs, so a clip requested there would find
    // no owner on delivery and go back to the pool.
    object->Reset(key);
    return object;
}

AudioObject::AudioObject(const std::string& /*key*/) : m_Id(++audioID) {
    AudioManager& manager = AudioManager::instance();
    engine::GameObject& object = engine::GameObject::Create("Audio Object", &manager.transform());
    auto& source = object.AddComponent<engine::AudioSource>();
    source.setPlayOnAwake(false);
    m_Object = object.ref();
    m_Source = source.ref<engine::AudioSource>();
}

AudioObject::~AudioObject() {
    Destroy();
}

std::string AudioObject::AssetPath(const std::string& key) {
    return "data/audio/" + key + ".audio";
}

void AudioObject::Reset(const std::string& key) {
    // With None, SetDirty() does nothing, so a request made for the previous key is not applied to
    // the new clip.
    m_Mode = AudioObjectMode::None;
    setLoop(false);
    setVolume(1.0f);
    Load(key);
}

void AudioObject::Load(const std::string& key) {
    if (key.empty()) return;
    const std::string path = AssetPath(key);
    // m_Key holds the full path, "data/audio/bgm.audio" for "bgm". Asking for the same key again
    // keeps the clip, or the request under way.
    if (path == m_Key) return;
    DestroyClip();
    m_Key = path;
    // A pending request does not keep this object alive; a clip that arrives too late is recycled
    // by the callback.
    const std::weak_ptr<AudioObject> self = weak_from_this();
    PoolManager::GetResourceObject(m_Key, 1, 1, [self, path](const PoolObject& delivered) {
        if (auto object = self.lock())
            object->OnClipDelivered(path, delivered);
        else
            PoolManager::Recycle(delivered);
    });
}

void AudioObject::OnClipDelivered(const std::string& requested, const PoolObject& delivered) {
    // Loading a, b and a again leaves two requests for a: the first delivery is kept, the second
    // finds m_Clip set and is returned.
    auto clip = delivered.sharedAs<engine::AudioClip>();
    // A delivery for a key this object has moved on from, or one that is no clip, goes straight back.
    if (!clip || requested != m_Key || m_Clip) {
        PoolManager::Recycle(delivered);
        return;
    }
    m_Clip = std::move(clip);
    m_Pooled = delivered;
    m_Check = AudioManager::instance().StartRoutine(CheckAudio(weak_from_this()));
}

engine::Routine AudioObject::CheckAudio(std::weak_ptr<AudioObject> weak) {
    while (true) {
        if (auto self = weak.lock(); !self || !self->m_Clip) {
            co_return;
        } else if (self->m_Clip->loadState() == engine::AudioDataLoadState::Loaded) {
            if (engine::AudioSource* source = self->m_Source.get()) source->setClip(self->m_Clip);
            self->SetDirty();
            co_return;
        }
        // The strong reference ended with the if statement above, so waiting does not prolong the
        // object's life.
        co_await engine::NextFrame{};
    }
}

void AudioObject::Play() {
    m_Mode = AudioObjectMode::Play;
    SetDirty();
}

void AudioObject::PlayDelayed(float delay) {
    // Negative and NaN delays both fail the comparison and become 0.
    m_Delay = delay > 0.0f ? delay : 0.0f;
    m_Mode = AudioObjectMode::PlayDelayed;
    SetDirty();
}

void AudioObject::Pause() {
    m_Mode = AudioObjectMode::Pause;
    SetDirty();
}

void AudioObject::Stop() {
    m_Mode = AudioObjectMode::Stop;
    SetDirty();
}

void AudioObject::SetDirty() {
    engine::AudioSource* source = m_Source.get();
    if (!m_Clip || !source) return;
    switch (m_Mode) {
        case AudioObjectMode::None:
            break;
        case AudioObjectMode::Play:
            source->Play();
            break;
        case AudioObjectMode::PlayDelayed:
            source->PlayDelayed(m_Delay);
            break;
        case AudioObjectMode::Pause:
            source->Pause();
            break;
        case AudioObjectMode::Stop:
            source->Stop();
            break;
    }
}

void AudioObject::DestroyClip() {
    // Uses existing() because this also runs from the destructor, where instance() could create a
    // manager during teardown.
    if (AudioManager* manager = AudioManager::existing()) manager->StopRoutine(m_Check);
    m_Check = {};
    if (!m_Clip) return;
    PoolManager::Recycle(m_Pooled);
    m_Pooled = {};
    m_Clip.reset();
}

// May run twice, by an explicit call and then from the destructor: the second pass finds the clip
// and references already cleared.
void AudioObject::Destroy() {
    DestroyClip();
    m_Source = nullptr;
    if (engine::GameObject* object = m_Object.get()) engine::Destroy(*object);
    m_Object = nullptr;
}

// Once the source is gone, the getters here report 0 or false and the setters do nothing.
float AudioObject::volume() const {
    const engine::AudioSource* source = m_Source.get();
    return source ? source->volume() : 0.0f;
}

void AudioObject::setVolume(float value) {
    if (engine::AudioSource* source = m_Source.get()) source->setVolume(value);
}

bool AudioObject::loop() const {
    const engine::AudioSource* source = m_Source.get();
    return source && source->loop();
}

void AudioObject::setLoop(bool value) {
    if (engine::AudioSource* source = m_Source.get()) source->setLoop(value);
}

bool AudioObject::isPlaying() const {
    const engine::AudioSource* source = m_Source.get();
    return source && source->isPlaying();
}
