/*
 * Moves the object in a straight line toward a stored destination. Setting a destination only
 * records it; Update measures the way anew from the current position each frame. Arrival does not
 * drop the path, so hasPath stays true until ResetPath or Warp.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void NavMeshAgent::setDestination(const glm::vec3& target) {
    destination_ = target;
    hasPath_ = true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    transform().setPosition(position);
    ResetPath();
    return true;
}

void NavMeshAgent::setIsStopped(bool value) {
    stopped_ = value;
    if (stopped_) velocity_ = glm::vec3(0.0f);
}

float NavMeshAgent::remainingDistance() const {
    return hasPath_ ? glm::length(destination_ - transform().position()) : 0.0f;
}

void NavMeshAgent::Update() {
    // Cleared first so that every early return below reports standing still.
    velocity_ = glm::vec3(0.0f);
    const float dt = Time::deltaTime();
    if (!hasPath_ || stopped_ || !(dt > 0.0f)) return;
    const glm::vec3 at = transform().position();
    const glm::vec3 way = destination_ - at;
    const float left = glm::length(way);
    if (!(left > stoppingDistance) || !(speed > 0.0f) || !std::isfinite(left)) return;
    // The last step ends at the stopping distance instead of passing it.
    const float step = std::min(speed * dt, left - stoppingDistance);
    const glm::vec3 motion = way / left * step;
    // Uses the shortened step: 0.2 units in 0.1 s gives 2, even at speed 3.5.
    velocity_ = motion / dt;
    if (updatePosition) transform().setPosition(at + motion);
    const glm::vec3 flat(way.x, 0.0f, way.z);
    // Only the horizontal heading counts, so a target straight above or below causes no turn.
    if (updateRotation && glm::length(flat) > 1e-6f) transform().LookAt(transform().position() + flat);
}

}  // namespace engine
