#pragma once

// Every plain type kept in an ObjectPool: Reset runs when an object goes back into its pool and again when a
// stored object is handed out.
class IPoolObjective {
public:
    virtual ~IPoolObjective() = default;
    virtual void Reset() = 0;

protected:
    IPoolObjective() = default;
    IPoolObjective(const IPoolObjective&) = default;
    IPoolObjective& operator=(const IPoolObjective&) = default;
};
