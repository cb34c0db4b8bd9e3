/*
 * Connects layout properties to the public fields of the navigation components. Register gives
 * LayoutProps one callback per component, and a property that yields no value leaves the field at
 * its initial value.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/GameObject.h"
#include "engine/assets/LayoutProps.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace engine {

void NavigationTypes::Register() {
    LayoutProps::Register<NavMeshAgent>("NavMeshAgent", [](NavMeshAgent& agent, const LayoutProps& p) {
        // Not range-checked here; NavMeshAgent::Update stands still at a speed of zero or less.
        if (auto v = p.Float("speed")) agent.speed = *v;
        if (auto v = p.Float("stoppingDistance")) agent.stoppingDistance = *v;
        // This and the fields below are only stored: the agent's Update steers by speed and
        // stoppingDistance alone.
        if (auto v = p.Float("angularSpeed")) agent.angularSpeed = *v;
        if (auto v = p.Float("acceleration")) agent.acceleration = *v;
        if (auto v = p.Float("radius")) agent.radius = *v;
        if (auto v = p.Float("height")) agent.height = *v;
    });
    LayoutProps::Register<NavMeshObstacle>("NavMeshObstacle",
                                           [](NavMeshObstacle& obstacle, const LayoutProps& p) {
                                               // The 2 matches the number of Shape values, Capsule
                                               // and Box, and has to follow if one is added.
                                               if (auto v = p.Enum<NavMeshObstacle::Shape>("shape", 2))
                                                   obstacle.shape = *v;
                                               if (auto v = p.Vec3("center")) obstacle.center = *v;
                                               if (auto v = p.Vec3("size")) obstacle.size = *v;
                                               if (auto v = p.Float("radius")) obstacle.radius = *v;
                                               if (auto v = p.Float("height")) obstacle.height = *v;
                                               if (auto v = p.Bool("carving")) obstacle.carving = *v;
                                           });
}

}  // namespace engine
