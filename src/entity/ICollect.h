#pragma once

class IEntity;

// Something the player collects from.
class ICollect {
public:
    virtual ~ICollect() = default;

    virtual void OnCollect(IEntity* entity) = 0;
};
