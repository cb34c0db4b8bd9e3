#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

namespace {
// A point on the timeline that only raises its completion.
class CallbackTween : public Tween {
public:
    CallbackTween() : Tween(0.0f) {}

protected:
    bool Apply(float) override { return true; }
};
}  // namespace

bool Sequence::Place(float start, std::shared_ptr<Tween> tween) {
    if (!tween || tween.get() == this || !IsActive() || HasStarted()) return false;
    if (!tween->IsActive() || tween->IsNested() || tween->HasStarted()) return false;
    tween->Nest();
    start = std::max(start, 0.0f);
    const float end = start + tween->FullDuration();
    entries_.push_back({std::move(tween), start, end});
    SetDuration(std::max(Duration(), end));
    return true;
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    const float start = Duration();
    if (Place(start, std::move(tween))) lastStart_ = start;
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    Place(lastStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float atPosition, std::shared_ptr<Tween> tween) {
    Place(atPosition, std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (IsActive() && !HasStarted() && seconds > 0.0f) SetDuration(Duration() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return InsertCallback(Duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atPosition, Callback callback) {
    auto point = std::make_shared<CallbackTween>();
    point->OnComplete(std::move(callback));
    Place(atPosition, std::move(point));
    return *this;
}

void Sequence::Drive(float from, float to) {
    // By index: a callback may kill the sequence, which kills what it holds but keeps the list.
    for (size_t i = 0; i < entries_.size() && IsActive(); ++i) {
        const Entry& e = entries_[i];
        Tween& t = *e.tween;
        if (to < e.start || !t.IsActive() || t.IsComplete()) continue;
        // Past its end it is run to completion whatever rounding left of it.
        const float step = to >= e.end ? (e.end - e.start) + 1.0f : to - std::max(from, e.start);
        t.Run(std::max(step, 0.0f));
    }
}

bool Sequence::Apply(float eased) {
    const float at = std::clamp(eased * Duration(), 0.0f, Duration());
    // A new loop starts them again; a jump to the end (Complete) only finishes them.
    if (CompletedLoops() != playedLoops_ && at < Duration()) {
        Drive(played_, Duration());
        // Latest first, so a value several tweens move goes back to where the first one took it.
        for (size_t i = entries_.size(); i-- > 0;) entries_[i].tween->Rewind();
        played_ = 0.0f;
        playedLoops_ = CompletedLoops();
    }
    playedLoops_ = CompletedLoops();
    Drive(played_, at);
    played_ = at;
    return true;
}

void Sequence::Killed() {
    for (const Entry& e : entries_) e.tween->Kill();
}

}  // namespace engine
