#pragma once

namespace engine {

// Makes NavMeshAgent and NavMeshObstacle available to layouts.
class NavigationTypes {
public:
    static void Register();
};

}  // namespace engine
