#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/audio/AudioListener.h"

namespace engine {

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float value) {
    volume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    delay_ = delay > 0.0f ? delay : 0.0f;
    time_ = 0.0f;
    ++playCount_;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0.0f;
    time_ = 0.0f;
}

bool AudioSource::isPlaying() const {
    return playing_ && !paused_ && delay_ <= 0.0f;
}

void AudioSource::Awake() {
    if (playOnAwake_) Play();
}

void AudioSource::Update() {
    if (!playing_ || paused_ || AudioListener::pause()) return;
    float step = Time::unscaledDeltaTime();
    if (delay_ > 0.0f) {
        const float waited = std::min(delay_, step);
        delay_ -= waited;
        step -= waited;
        if (delay_ > 0.0f) return;
    }
    time_ += step;
    const float length = clip_ ? clip_->length() : 0.0f;
    if (time_ < length) return;
    if (loop_ && length > 0.0f)
        time_ = std::fmod(time_, length);
    else
        Stop();
}

std::unique_ptr<Component> AudioSource::Clone() const {
    auto copy = std::make_unique<AudioSource>();
    copy->clip_ = clip_;
    copy->volume_ = volume_;
    copy->loop_ = loop_;
    copy->playOnAwake_ = playOnAwake_;
    return copy;
}

}  // namespace engine
