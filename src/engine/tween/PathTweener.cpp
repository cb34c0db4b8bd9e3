/*
 * Moves a transform along straight legs by distance travelled. Startup puts the current position
 * in front of the way points and sums the leg lengths; Apply turns the eased share into a
 * distance, and At finds the leg holding it and interpolates there. Startup must run before Apply,
 * since At reads both lists.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>

#include "engine/Transform.h"

namespace engine {

PathTweener::PathTweener(Transform& target, std::vector<glm::vec3> wayPoints, float duration, PathType type,
                         bool local)
    : Tween(duration), target_(&target), points_(std::move(wayPoints)), type_(type), local_(local) {
    SetTarget(&target);
}

bool PathTweener::Startup() {
    const Transform* t = target_.get();
    if (!t) return false;
    points_.insert(points_.begin(), local_ ? t->localPosition() : t->position());
    lengths_.assign(points_.size(), 0.0f);
    for (size_t i = 1; i < points_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + glm::distance(points_[i - 1], points_[i]);
    return true;
}

glm::vec3 PathTweener::At(float distance) const {
    if (points_.size() == 1 || length() <= 0.0f) return points_.back();
    // The leg that holds the distance; the first or last one beyond the ends.
    const auto it = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, distance);
    size_t leg = static_cast<size_t>(it - lengths_.begin());
    // Legs of no length carry no distance: step back to one that has some.
    while (leg > 1 && lengths_[leg] <= lengths_[leg - 1]) --leg;
    while (leg + 1 < lengths_.size() && lengths_[leg] <= lengths_[leg - 1]) ++leg;
    const float from = lengths_[leg - 1];
    const float span = lengths_[leg] - from;
    if (span <= 0.0f) return points_[leg];
    // With lengths 0, 3 and 10, distance 5 lies on the second leg, 2/7 of the way along. A
    // distance below 0 or above 10 gives a factor outside 0 to 1, which extends the end leg.
    return points_[leg - 1] + (points_[leg] - points_[leg - 1]) * ((distance - from) / span);
}

bool PathTweener::Apply(float eased) {
    Transform* t = target_.get();
    if (!t) return false;
    const glm::vec3 p = At(eased * length());
    if (local_) {
        t->setLocalPosition(p);
        return true;
    }
    t->setPosition(p);
    return true;
}

}  // namespace engine
