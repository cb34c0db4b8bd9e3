#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/Ref.h"
#include "engine/tween/PathType.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Moves a transform (its world or its local position) from where it stands through way points at an even
// speed: the eased share is a share of the path's length. Beyond either end (the back eases) it carries on
// along the first or last leg.
class PathTweener : public Tween {
public:
    PathTweener(Transform& target, std::vector<glm::vec3> wayPoints, float duration, PathType type,
                bool local);

    PathType pathType() const { return type_; }
    // Start, way points; filled when it first runs.
    const std::vector<glm::vec3>& points() const { return points_; }
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

protected:
    bool Startup() override;
    bool Apply(float eased) override;

private:
    glm::vec3 At(float distance) const;

    Ref<Transform> target_;
    std::vector<glm::vec3> points_;
    // Length of the path up to each point.
    std::vector<float> lengths_;
    PathType type_;
    bool local_;
};

}  // namespace engine
