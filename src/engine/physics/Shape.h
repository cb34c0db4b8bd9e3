#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace engine {

struct Ray;

// A collider's volume in world space: an oriented box, or a capsule (a segment swept by a radius; a sphere
// when both ends meet).
struct Shape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Box;
    // Box: centre, unit axes and half extents.
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.5f};
    // Capsule: the segment and the radius.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;

    static Shape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents);
    static Shape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);

    // World bounds as minimum and maximum corners.
    void Bounds(glm::vec3& min, glm::vec3& max) const;
    bool Contains(const glm::vec3& point) const;
    // The distance along the (unit) ray to where it enters the shape, when it does within `maxDistance`;
    // `normal` is the surface normal there.
    std::optional<float> Raycast(const Ray& ray, float maxDistance, glm::vec3& normal) const;
    // The volumes share a point (touching counts).
    static bool Overlap(const Shape& first, const Shape& second);
};

}  // namespace engine
