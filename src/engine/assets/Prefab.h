#pragma once

#include "engine/assets/Asset.h"

namespace engine {

class GameObject;
class Transform;

// An asset that becomes scene objects when instantiated (a layout, a model).
class Prefab : public Asset {
public:
    // A new tree under `parent` (or at the root of the active scene); the root's name gains "(Clone)".
    virtual GameObject& Instantiate(Transform* parent = nullptr) const = 0;

protected:
    using Asset::Asset;
};

}  // namespace engine
