#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "framework/pool/IPool.h"

// A pool of the instances of one loaded asset.
class IResourcePool : public IPool {
public:
    using Callback = std::function<void(const PoolObject&)>;

    // Synchronous: the object now (none when the load failed); the key is accepted and not used.
    virtual PoolObject GetObject(const std::string& key, const glm::vec3& position,
                                 const glm::quat& rotation) = 0;
    // With a callback the object reaches it on this or a later frame; without one this is synchronous.
    virtual PoolObject GetObject(Callback callback, const glm::vec3& position, const glm::quat& rotation) = 0;
};
