#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {

// An effect's timing: it plays for `duration` seconds of scaled time, again and again when looping, and is
// stopped otherwise. Nothing is emitted: the state is what code and tests read.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }

    // From the start (or on from a pause); with children, every particle system below this object too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    template <class Action>
    void ForEach(bool withChildren, Action&& action);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
