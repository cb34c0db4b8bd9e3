/*
 * Runs playback as a small state machine. Play and PlayDelayed arm it, Update uses up the delay
 * and then advances the time, and Stop clears all but the start count. Pause leaves delay and
 * position untouched, so UnPause resumes where it stood.
 */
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
    play_->playing = true;
    play_->paused = false;
    play_->delay = delay > 0.0f ? delay : 0.0f;
    play_->time = 0.0f;
    ++play_->count;
}

void AudioSource::Pause() {
    if (play_->playing) play_->paused = true;
}

void AudioSource::UnPause() {
    play_->paused = false;
}

void AudioSource::Stop() {
    play_->playing = false;
    play_->paused = false;
    play_->delay = 0.0f;
    play_->time = 0.0f;
}

bool AudioSource::isPlaying() const {
    return play_->playing && !play_->paused && play_->delay <= 0.0f;
}

void AudioSource::Awake() {
    if (playOnAwake_) Play();
}

void AudioSource::Update() {
    if (!play_->playing || play_->paused || AudioListener::pause()) return;
    float step = Time::unscaledDeltaTime();
    if (play_->delay > 0.0f) {
        // The rest of the step goes into the clip: 0.1 s of delay and a 0.25 s step leave the time
        // at 0.15.
        const float waited = std::min(play_->delay, step);
        play_->delay -= waited;
        step -= waited;
        if (play_->delay > 0.0f) return;
    }
    play_->time += step;
    const float length = clip_ ? clip_->length() : 0.0f;
    if (play_->time < length) return;
    // A loop keeps its overshoot, so 2.3 s in a 2 s clip becomes 0.3. A zero length stops instead,
    // as fmod by zero gives NaN.
    if (loop_ && length > 0.0f)
        play_->time = std::fmod(play_->time, length);
    else
        Stop();
}

}  // namespace engine
