#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/Component.h"

namespace engine {

// Walks its object straight to `destination` at `speed` each frame (scaled time), turning it to face the
// way, and stops within `stoppingDistance`. There is no navigation mesh: obstacles are not walked around.
class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<NavMeshAgent>(*this); }

    const glm::vec3& destination() const { return destination_; }
    void setDestination(const glm::vec3& target);
    bool SetDestination(const glm::vec3& target) {
        setDestination(target);
        return true;
    }
    void ResetPath();
    // Moves the agent at once, dropping its path.
    bool Warp(const glm::vec3& position);
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    // Straight-line distance to the destination; zero without a path.
    float remainingDistance() const;
    // The motion of the last frame over its time; zero while standing.
    const glm::vec3& velocity() const { return velocity_; }
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool value);

    float speed = 3.5f;
    float stoppingDistance = 0.0f;
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool updatePosition = true;
    bool updateRotation = true;

protected:
    void Update() override;

private:
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    bool hasPath_ = false;
    bool stopped_ = false;
};

}  // namespace engine
