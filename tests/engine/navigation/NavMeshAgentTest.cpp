/*
 * Walks a navigation agent in half-second frames and checks its position, velocity and remaining
 * distance. A single agent goes through the whole test, so each block starts from the place and
 * settings the previous one left.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "support/EngineTest.h"

using namespace engine;

class NavMeshAgentTest : public testing_support::EngineTest {};

TEST_F(NavMeshAgentTest, WalksStraightAtItsSpeedAndStopsAtTheStoppingDistance) {
    GameObject& wolf = GameObject::Create("wolf");
    auto& agent = wolf.AddComponent<NavMeshAgent>();
    agent.speed = 2.0f;
    agent.stoppingDistance = 1.0f;
    Frames(1, 0.5f);
    EXPECT_EQ(wolf.transform().position(), glm::vec3(0.0f)) << "no destination, no walk";
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);

    agent.SetDestination({0, 0, 5});
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 5.0f);
    // At speed 2, half a second covers one unit, so the agent gets from z = 0 to z = 1.
    Frames(1, 0.5f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(wolf.transform().position(), glm::vec3(0, 0, 1), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(agent.velocity(), glm::vec3(0, 0, 2), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(wolf.transform().forward(), glm::vec3(0, 0, 1), 1e-4f)));
    // Three of these frames bring it to z = 4, one unit short of the goal; the other seven show
    // that it stays there.
    Frames(10, 0.5f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(wolf.transform().position(), glm::vec3(0, 0, 4), 1e-4f)))
        << "it ends at the stopping distance, not past it";
    EXPECT_NEAR(agent.remainingDistance(), 1.0f, 1e-4f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));

    agent.SetDestination({0, 0, 0});
    agent.setIsStopped(true);
    Frames(1, 0.5f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(wolf.transform().position(), glm::vec3(0, 0, 4), 1e-4f)));
    agent.setIsStopped(false);
    agent.speed = 0.0f;
    Frames(1, 0.5f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));

    // Warping moves the agent at once, with no frame in between, and drops the path still pending
    // to the origin.
    agent.Warp({3, 0, 3});
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(wolf.transform().position(), glm::vec3(3, 0, 3));
}
