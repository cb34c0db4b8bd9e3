/*
 * Judges when a plain pool may be cleared or removed, by comparing the time since its last stored
 * object with a lifetime that grows with its level.
 */
#include "framework/pool/ObjectPoolBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Time.h"

ObjectPoolBase::ObjectPoolBase(std::string id, int size, uint32_t level)
    : mId(std::move(id)),
      mSize(size),
      mLifeTime(DefaultLifeTime * (static_cast<float>(level) + 1.0f)),
      mLevel(level) {}

// Level 0 gives 180 seconds and level 4 gives 180 * 5 = 900. This replaces a lifetime set earlier
// through SetLifeTime.
void ObjectPoolBase::SetLevel(uint32_t level) {
    mLevel = level;
    mLifeTime = DefaultLifeTime * (static_cast<float>(level) + 1.0f);
}

bool ObjectPoolBase::IdleLongEnough() const {
    return static_cast<float>(Now() - mTime) >= mLifeTime;
}

bool ObjectPoolBase::IsClearable() const {
    return IdleLongEnough() && storeCount() > 0;
}

bool ObjectPoolBase::IsDisposeable() const {
    return IdleLongEnough() && isUnused();
}

// A store filled to its size counts as unused; with size 0 an empty store does too.
bool ObjectPoolBase::isUnused() const {
    return static_cast<int64_t>(storeCount()) >= mSize;
}

std::string ObjectPoolBase::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

int64_t ObjectPoolBase::Now() {
    // Game time, not the server clock: that one jumps at every reply, and a jump would age every pool at
    // once.
    return static_cast<int64_t>(engine::Time::time());
}
