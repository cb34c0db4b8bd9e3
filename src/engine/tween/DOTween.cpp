#include "engine/tween/DOTween.h"

#include <algorithm>

#include "engine/Lasting.h"
#include "engine/Time.h"

namespace engine {

namespace {
struct Tweens {
    std::vector<std::shared_ptr<Tween>> list;
    bool stepping = false;
};

Tweens& State() {
    static Lasting<Tweens> tweens;
    return *tweens;
}

// Drops the dead ones and those a sequence took, in place, keeping the order and the room.
void Sweep() {
    auto& s = State();
    if (s.stepping) return;
    std::erase_if(s.list, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->IsNested(); });
}

// Stepped and reached through the frame's list: not over and not held by a sequence.
bool Free(const Tween& t) {
    return t.IsActive() && !t.IsNested();
}
}  // namespace

void DOTween::Add(std::shared_ptr<Tween> tween) {
    if (tween) State().list.push_back(std::move(tween));
}

std::shared_ptr<Sequence> DOTween::Sequence() {
    auto sequence = std::make_shared<engine::Sequence>();
    Add(sequence);
    return sequence;
}

void DOTween::Step() {
    auto& s = State();
    if (s.list.empty()) return;
    const float dt = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    s.stepping = true;
    // By index: callbacks may make tweens, which wait for the next frame.
    const size_t count = s.list.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = s.list[i].get();
        if (!t->IsNested()) t->Advance(dt, unscaled);
    }
    s.stepping = false;
    Sweep();
}

int DOTween::Kill(const Object& target, bool complete) {
    auto& s = State();
    int killed = 0;
    for (size_t i = 0; i < s.list.size(); ++i) {
        const std::shared_ptr<Tween> t = s.list[i];
        if (!Free(*t) || !t->HasTarget(&target)) continue;
        t->Kill(complete);
        ++killed;
    }
    Sweep();
    return killed;
}

int DOTween::KillAll(bool complete) {
    auto& s = State();
    int killed = 0;
    for (size_t i = 0; i < s.list.size(); ++i) {
        const std::shared_ptr<Tween> t = s.list[i];
        if (!Free(*t)) continue;
        t->Kill(complete);
        ++killed;
    }
    Sweep();
    return killed;
}

bool DOTween::IsTweening(const Object& target) {
    for (const auto& t : State().list)
        if (!t->IsNested() && t->IsPlaying() && t->HasTarget(&target)) return true;
    return false;
}

int DOTween::TotalPlayingTweens() {
    return static_cast<int>(std::count_if(State().list.begin(), State().list.end(),
                                          [](const auto& t) { return !t->IsNested() && t->IsPlaying(); }));
}

void DOTween::Reset() {
    auto& s = State();
    // Killed without their callbacks: what they would call is being torn down.
    std::vector<std::shared_ptr<Tween>> dropped;
    dropped.swap(s.list);
    s.stepping = false;
}

}  // namespace engine
