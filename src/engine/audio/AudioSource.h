#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/NotCopied.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// Plays one clip at a time. Nothing is heard: the source keeps its state, its position in the clip and how
// often it was started, which is what the game and its tests read. Time runs unscaled and stands still
// while the listener is paused.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    // Between 0 and 1.
    float volume() const { return volume_; }
    void setVolume(float value);
    bool loop() const { return loop_; }
    void setLoop(bool value) { loop_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool value) { playOnAwake_ = value; }

    // From the start of the clip; nothing without a clip.
    void Play();
    // From the start of the clip once `delay` seconds have passed (a negative delay counts as 0).
    void PlayDelayed(float delay);
    void Pause();
    void UnPause();
    void Stop();

    // Started, its delay over, not paused and not at the end of a clip that does not loop.
    bool isPlaying() const;
    bool isPaused() const { return play_->paused; }
    // Seconds into the clip.
    float time() const { return play_->time; }
    // Starts so far: every Play and PlayDelayed that had a clip.
    int playCount() const { return play_->count; }
    // Seconds left before a delayed start.
    float pendingDelay() const { return play_->delay; }

    // The settings; a copy starts silent.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    struct Playback {
        bool playing = false;
        bool paused = false;
        float delay = 0.0f;
        float time = 0.0f;
        int count = 0;
    };
    NotCopied<Playback> play_;
};

}  // namespace engine
