#pragma once

#include <cstdint>
#include <string>

#include "framework/pool/PoolObject.h"

// What PoolManager needs of every pool: the per-frame step, returning objects, the sweep's questions.
class IPool {
public:
    virtual ~IPool() = default;

    virtual void Update() = 0;
    virtual void Recycle(const PoolObject& target) = 0;
    // Empties the store of idle objects.
    virtual void Clear() = 0;
    // Ends the pool: empties it and lets go of everything it holds.
    virtual void Dispose() = 0;
    virtual void SetSize(int size) = 0;
    virtual void SetLevel(uint32_t level) = 0;
    virtual void SetLifeTime(float seconds) = 0;
    // The clock reading of the latest recycle into the store, in seconds.
    virtual float time() const = 0;
    virtual uint32_t level() const = 0;
    virtual bool IsClearable() const = 0;
    virtual bool IsDisposeable() const = 0;
    virtual bool isUnused() const = 0;
    virtual const std::string& id() const = 0;

protected:
    IPool() = default;
    IPool(const IPool&) = delete;
    IPool& operator=(const IPool&) = delete;
};
