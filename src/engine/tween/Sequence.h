#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens played on one timeline: appended ones one after the other, joined ones with the one before, inserted
// ones at a given second, with callbacks and pauses between them. The sequence steps what it holds (the frame
// no longer does) and kills them with itself. It is built before its first step: a tween that has already
// started or belongs to another sequence is not taken. It plays forward only: a yoyo loop restarts it.
class Sequence : public Tween {
public:
    using Tween::Callback;

    Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

    Sequence& Append(std::shared_ptr<Tween> tween);
    // At the start of the tween appended or joined before (the start when there is none).
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float atPosition, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atPosition, Callback callback);

    int tweenCount() const { return static_cast<int>(entries_.size()); }

protected:
    bool Apply(float eased) override;
    void Killed() override;
    bool Reverses() const override { return false; }

private:
    struct Entry {
        std::shared_ptr<Tween> tween;
        float start;
        float end;
    };
    bool Place(float start, std::shared_ptr<Tween> tween);
    // Steps the held tweens over the timeline from `from` to `to` seconds.
    void Drive(float from, float to);

    std::vector<Entry> entries_;
    float lastStart_ = 0.0f;
    float played_ = 0.0f;
    int playedLoops_ = 0;
};

}  // namespace engine
