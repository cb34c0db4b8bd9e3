#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Ref.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Turns a transform (its world or its local rotation) to or by Euler angles in degrees.
class RotateTweener : public Tween {
public:
    RotateTweener(Transform& target, glm::vec3 endValue, float duration, RotateMode mode, bool local);

    RotateMode mode() const { return mode_; }

protected:
    bool Startup() override;
    bool Apply(float eased) override;

private:
    glm::quat Read(const Transform& t) const;
    void Write(Transform& t, const glm::quat& q) const;

    Ref<Transform> target_;
    glm::vec3 endValue_;
    RotateMode mode_;
    bool local_;
    glm::quat startRotation_{1, 0, 0, 0};
    glm::quat endRotation_{1, 0, 0, 0};
    glm::vec3 startAngles_{0.0f};
};

}  // namespace engine
