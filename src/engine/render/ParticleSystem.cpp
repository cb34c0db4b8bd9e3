/*
 * Runs an effect's clock and its playing, paused and stopped states. Play, Stop and Pause change
 * the state through ForEach, for this system alone or with those below it; Update advances the
 * time while playing and wraps or stops it at the duration.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action&& action) {
    action(*this);
    if (!withChildren) return;
    // Children's own systems, depth first, below this object.
    std::vector<Transform*> pending;
    for (int i = 0; i < transform().childCount(); ++i) pending.push_back(transform().GetChild(i));
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        if (auto* system = t->gameObject().GetComponent<ParticleSystem>()) action(*system);
        // Objects without a system are still walked through, since one further down may have one.
        for (int i = 0; i < t->childCount(); ++i) pending.push_back(t->GetChild(i));
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // Only a paused system keeps its time; one already playing starts again.
        if (!s.paused_) s.time_ = 0.0f;
        s.playing_ = true;
        s.paused_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = false;
        s.time_ = 0.0f;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (!s.playing_) return;
        s.playing_ = false;
        s.paused_ = true;
    });
}

void ParticleSystem::Awake() {
    // Children are left out, as each system goes by its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime() * simulationSpeed;
    if (time_ < duration) return;
    // Wrapping keeps the overshoot: with a duration of 5, a time of 5.2 becomes 0.2. A duration of
    // zero cannot be wrapped, so the effect ends even when looping.
    if (loop && duration > 0.0f) {
        time_ = std::fmod(time_, duration);
        return;
    }
    playing_ = false;
    time_ = 0.0f;
}

}  // namespace engine
