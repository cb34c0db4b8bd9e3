#pragma once

#include <cstdint>
#include <memory>

#include "framework/Int2.h"

class IEntityVO;
class IEntityView;

// An object that lives in a scene: the player, other players, monsters, containers, structures.
class IEntity {
public:
    virtual ~IEntity() = default;

    virtual IEntityView* view() const = 0;
    virtual int id() const = 0;
    virtual int64_t uuid() const = 0;
    virtual Int2 position() const = 0;
    virtual Int2 volume() const = 0;
    // Null when the entity has no value object.
    virtual std::shared_ptr<IEntityVO> data() const = 0;
    virtual void Update(uint32_t deltaTime) = 0;
    virtual void Destroy() = 0;
};
