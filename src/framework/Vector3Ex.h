#pragma once

#include <glm/vec3.hpp>

namespace proto {
class Vector2Proto;
}

// Ground-plane helpers for world points.
class Vector3Ex {
public:
    Vector3Ex() = delete;

    static glm::vec3 YZero(const glm::vec3& point) { return {point.x, 0.0f, point.z}; }
    // x = the point's x, y = the point's z.
    static proto::Vector2Proto ConvertToProto(const glm::vec3& point);
    // The unsigned angle in degrees from `from` to `to`, negated when their cross product points against
    // `axis` (at right angles to it counts as positive).
    static float Sign(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
    // The heading of the point's horizontal direction: 0 straight ahead (+z), positive towards +x.
    static float Yaw(const glm::vec3& point);
};
