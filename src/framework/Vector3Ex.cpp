/*
 * Reduces world points to ground-plane records and measures signed angles in degrees. Yaw is Sign
 * taken from +z about the up axis with the height dropped, so (1, 5, 0) gives 90.
 */
#include "framework/Vector3Ex.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "net/proto/Data.pb.h"

proto::Vector2Proto Vector3Ex::ConvertToProto(const glm::vec3& point) {
    proto::Vector2Proto record;
    record.set_x(point.x);
    record.set_y(point.z);
    return record;
}

float Vector3Ex::Sign(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can carry the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 57.29578f;
    return glm::dot(glm::cross(from, to), axis) < 0.0f ? -angle : angle;
}

float Vector3Ex::Yaw(const glm::vec3& point) {
    return Sign({0.0f, 0.0f, 1.0f}, {point.x, 0.0f, point.z}, {0.0f, 1.0f, 0.0f});
}
