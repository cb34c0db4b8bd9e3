/*
 * Answers questions about world-space volumes: their bounds, whether they contain a point, where a
 * ray enters them and whether two of them overlap. Box and Capsule build a shape of one kind, and
 * the queries branch on that kind. Box tests turn points into the box's own frame; capsule tests
 * work from its segment. The axes of a box must be orthonormal and a ray's direction of unit
 * length, since the formulas do not normalise them.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"

namespace engine {

namespace {

// Guards divisions against values near zero. It is mostly compared with squared lengths, so a
// segment shorter than about 0.001 is treated as a point.
constexpr float kEpsilon = 1e-6f;

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 < kEpsilon) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
}

// The closest points of two segments (the standard clamped solution).
float SegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        // both points
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Nearly parallel segments have no single best s, so s starts at 0 and t is worked out
            // from it.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // A t outside its segment is pinned to the nearer end, and s is solved again for that
            // end from s = (b * t - c) / a: -c / a at t = 0, (b - c) / a at t = 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 between = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(between, between);
}

float BoxDistance2(const Shape& box, const glm::vec3& point) {
    // The transpose undoes the rotation because the axes are orthonormal. With half extents of
    // 0.5, a local point (2, 0, 0) is (1.5, 0, 0) outside, which gives 2.25; a point inside gives
    // 0.
    const glm::vec3 local = glm::transpose(box.axes) * (point - box.center);
    const glm::vec3 outside = glm::max(glm::abs(local) - box.halfExtents, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

// Distance from a box to a segment: convex along the segment, so a ternary search finds its least value.
float BoxSegmentDistance2(const Shape& box, const glm::vec3& a, const glm::vec3& b) {
    float lo = 0.0f;
    float hi = 1.0f;
    // Each round keeps two thirds of the range, so 40 rounds narrow it to about 1e-7 of the
    // segment.
    for (int i = 0; i < 40; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (BoxDistance2(box, a + (b - a) * m1) <= BoxDistance2(box, a + (b - a) * m2))
            hi = m2;
        else
            lo = m1;
    }
    return BoxDistance2(box, a + (b - a) * ((lo + hi) * 0.5f));
}

// Separating axes of two boxes.
bool BoxesOverlap(const Shape& p, const Shape& q) {
    const glm::vec3 delta = q.center - p.center;
    const auto separated = [&](const glm::vec3& axis) {
        const float length2 = glm::dot(axis, axis);
        // Parallel edges have a cross product near zero, which gives no direction; the face axes
        // already cover that case.
        if (length2 < kEpsilon) return false;
        const glm::vec3 n = axis / std::sqrt(length2);
        float rp = 0.0f;
        float rq = 0.0f;
        for (int i = 0; i < 3; ++i) {
            rp += p.halfExtents[i] * std::abs(glm::dot(p.axes[i], n));
            rq += q.halfExtents[i] * std::abs(glm::dot(q.axes[i], n));
        }
        return std::abs(glm::dot(delta, n)) > rp + rq;
    };
    // Six face axes first, then nine pairs of edges; a gap along one axis proves the boxes apart.
    for (int i = 0; i < 3; ++i)
        if (separated(p.axes[i]) || separated(q.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(p.axes[i], q.axes[j]))) return false;
    return true;
}

std::optional<float> RaySphere(const Ray& ray, const glm::vec3& center, float radius, float maxDistance,
                               glm::vec3& normal) {
    const glm::vec3 oc = ray.origin - center;
    const float b = glm::dot(oc, ray.direction);
    const float c = glm::dot(oc, oc) - radius * radius;
    const float h = b * b - c;
    if (h < 0.0f) return std::nullopt;
    // The smaller root is the entry point. It is negative when the ray starts inside the sphere or
    // has already passed it, and both count as a miss.
    const float t = -b - std::sqrt(h);
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    normal = glm::normalize(ray.GetPoint(t) - center);
    return t;
}

}  // namespace

Shape Shape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

Shape Shape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = std::abs(radius);
    s.center = (a + b) * 0.5f;
    return s;
}

void Shape::Bounds(glm::vec3& min, glm::vec3& max) const {
    if (kind == Kind::Capsule) {
        min = glm::min(a, b) - glm::vec3(radius);
        max = glm::max(a, b) + glm::vec3(radius);
        return;
    }
    glm::vec3 extent(0.0f);
    // Turned 45 degrees about z with half extents of 1, a box reaches 0.707 + 0.707 = 1.414 along
    // x.
    for (int i = 0; i < 3; ++i) extent += glm::abs(axes[i]) * halfExtents[i];
    min = center - extent;
    max = center + extent;
}

bool Shape::Contains(const glm::vec3& point) const {
    if (kind == Kind::Box) {
        const glm::vec3 local = glm::transpose(axes) * (point - center);
        // Strict, so a point on the surface is not contained, whereas Overlap counts touching.
        return glm::all(glm::lessThan(glm::abs(local), halfExtents));
    }
    const glm::vec3 d = point - ClosestOnSegment(point, a, b);
    return glm::dot(d, d) < radius * radius;
}

std::optional<float> Shape::Raycast(const Ray& ray, float maxDistance, glm::vec3& normal) const {
    if (kind == Kind::Box) {
        const glm::mat3 toLocal = glm::transpose(axes);
        const glm::vec3 origin = toLocal * (ray.origin - center);
        const glm::vec3 direction = toLocal * ray.direction;
        // The range from enter to exit shrinks to the stretch of ray between all three pairs of
        // faces, and the last face entered supplies the normal. Half extents of 0.5, a local
        // origin of (-3, 0, 0) and direction (1, 0, 0) give t1 = 2.5 and t2 = 3.5: a hit at 2.5
        // with side -1.
        float enter = 0.0f;
        float exit = maxDistance;
        int axis = -1;
        float side = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(direction[i]) < kEpsilon) {
                if (std::abs(origin[i]) > halfExtents[i]) return std::nullopt;
                continue;
            }
            float t1 = (-halfExtents[i] - origin[i]) / direction[i];
            float t2 = (halfExtents[i] - origin[i]) / direction[i];
            float facing = -1.0f;
            if (t1 > t2) {
                std::swap(t1, t2);
                facing = 1.0f;
            }
            if (t1 > enter) {
                enter = t1;
                axis = i;
                side = facing;
            }
            exit = std::min(exit, t2);
            if (enter > exit) return std::nullopt;
        }
        if (axis < 0) return std::nullopt;  // starts inside
        normal = axes[axis] * side;
        return enter;
    }
    // Capsule: the nearer of the cylinder's side and the two end spheres.
    std::optional<float> best;
    glm::vec3 n;
    const auto keep = [&](std::optional<float> t, const glm::vec3& at) {
        if (t && (!best || *t < *best)) {
            best = t;
            normal = at;
        }
    };
    // keep takes n by reference, so it sees the normal RaySphere has just written, whichever
    // argument is evaluated first.
    keep(RaySphere(ray, a, radius, maxDistance, n), n);
    keep(RaySphere(ray, b, radius, maxDistance, n), n);
    const glm::vec3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    if (baba > kEpsilon) {
        const glm::vec3 oa = ray.origin - a;
        const float bard = glm::dot(ba, ray.direction);
        const float baoa = glm::dot(ba, oa);
        const float k2 = baba - bard * bard;
        const float k1 = baba * glm::dot(oa, ray.direction) - baoa * bard;
        const float k0 = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
        const float h = k1 * k1 - k2 * k0;
        // k2 nears zero when the ray runs along the capsule's axis; the end spheres then give the
        // hit.
        if (k2 > kEpsilon && h >= 0.0f) {
            const float t = (-k1 - std::sqrt(h)) / k2;
            // y is 0 level with a and baba level with b; beyond those the end spheres decide. For
            // a = (0, 0, 0), b = (0, 2, 0), radius 0.5 and a ray from (-3, 1, 0) along +x, t is
            // 2.5 and y is 2 out of 4.
            const float y = baoa + t * bard;
            if (t >= 0.0f && t <= maxDistance && y > 0.0f && y < baba) {
                const glm::vec3 at = ray.GetPoint(t);
                keep(t, glm::normalize(at - ClosestOnSegment(at, a, b)));
            }
        }
    }
    return best;
}

bool Shape::Overlap(const Shape& first, const Shape& second) {
    if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxesOverlap(first, second);
    if (first.kind == Kind::Capsule && second.kind == Kind::Capsule) {
        const float reach = first.radius + second.radius;
        return SegmentDistance2(first.a, first.b, second.a, second.b) <= reach * reach;
    }
    const Shape& box = first.kind == Kind::Box ? first : second;
    const Shape& capsule = first.kind == Kind::Box ? second : first;
    return BoxSegmentDistance2(box, capsule.a, capsule.b) <= capsule.radius * capsule.radius;
}

}  // namespace engine
