/*
 * Turns a transform over time in the way its mode selects. Startup records the starting rotation
 * both as a quaternion and as angles, and Apply works out each rotation from that start, not from
 * the previous one, so rounding does not build up. Read and Write settle the choice between local
 * and world.
 */
#include "engine/tween/RotateTweener.h"

#include "engine/Transform.h"

namespace engine {

RotateTweener::RotateTweener(Transform& target, glm::vec3 endValue, float duration, RotateMode mode,
                             bool local)
    : Tween(duration), target_(&target), endValue_(endValue), mode_(mode), local_(local) {
    SetTarget(&target);
}

glm::quat RotateTweener::Read(const Transform& t) const {
    return local_ ? t.localRotation() : t.rotation();
}

void RotateTweener::Write(Transform& t, const glm::quat& q) const {
    if (local_) {
        t.setLocalRotation(q);
        return;
    }
    t.setRotation(q);
}

bool RotateTweener::Startup() {
    const Transform* t = target_.get();
    if (!t) return false;
    startRotation_ = Read(*t);
    startAngles_ = glm::degrees(glm::eulerAngles(startRotation_));
    endRotation_ = glm::quat(glm::radians(endValue_));
    // The shorter arc: q and -q are the same rotation.
    if (glm::dot(startRotation_, endRotation_) < 0.0f) endRotation_ = -endRotation_;
    return true;
}

bool RotateTweener::Apply(float eased) {
    Transform* t = target_.get();
    if (!t) return false;
    switch (mode_) {
        case RotateMode::Fast:
            // Past 1 (the back eases) it carries on along the same arc.
            Write(*t, glm::normalize(glm::slerp(startRotation_, endRotation_, eased)));
            break;
        case RotateMode::FastBeyond360:
            // Blends the angles as plain numbers: from 0 to 360, a share of 0.5 stands at 180,
            // where a quaternion blend would see no turn.
            Write(*t, glm::quat(glm::radians(startAngles_ + (endValue_ - startAngles_) * eased)));
            break;
        case RotateMode::LocalAxisAdd:
            // The added turn on the right acts about the object's own axes; on the left, as below,
            // about the outer ones.
            Write(*t, startRotation_ * glm::quat(glm::radians(endValue_ * eased)));
            break;
        case RotateMode::WorldAxisAdd:
            Write(*t, glm::quat(glm::radians(endValue_ * eased)) * startRotation_);
            break;
    }
    return true;
}

}  // namespace engine
