#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "framework/pool/IObjectPool.h"

// The parts of ObjectPool<T> that do not depend on T: size, level, lifetime and the idle clock.
class ObjectPoolBase : public IObjectPool {
public:
    static constexpr float DefaultLifeTime = 180.0f;

    void Update() override {}
    void SetSize(int size) override { mSize = size; }
    int size() const { return mSize; }
    void SetLevel(uint32_t level) override;
    void SetLifeTime(float seconds) override { mLifeTime = seconds; }
    float lifeTime() const { return mLifeTime; }
    float time() const override { return static_cast<float>(mTime); }
    uint32_t level() const override { return mLevel; }
    bool IsClearable() const override;
    bool IsDisposeable() const override;
    bool isUnused() const override;
    const std::string& id() const override { return mId; }
    // How many idle objects the store holds.
    virtual size_t storeCount() const = 0;

    // The full name of a type, namespace included: the id of its pool.
    static std::string TypeName(const std::type_info& type);
    // The clock plain pools measure idleness with: game time in whole seconds.
    static int64_t Now();

protected:
    ObjectPoolBase(std::string id, int size, uint32_t level);
    void Touch() { mTime = Now(); }

private:
    bool IdleLongEnough() const;

    std::string mId;
    int mSize;
    int64_t mTime = 0;
    float mLifeTime;
    uint32_t mLevel;
};
