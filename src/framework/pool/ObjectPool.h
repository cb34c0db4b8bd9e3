#pragma once

#include <concepts>
#include <memory>

#include "framework/pool/IdentitySet.h"
#include "framework/pool/ObjectPoolBase.h"
#include "framework/pool/RingQueue.h"

// The idle plain objects of one type, taken from the front and returned at the back.
template <class T>
requires std::derived_from<T, IPoolObjective> && std::default_initializable<T>
class ObjectPool final : public ObjectPoolBase {
public:
    ObjectPool(int size, uint32_t level) : ObjectPoolBase(Id(), size, level) {}

    static const std::string& Id() {
        static const std::string id = TypeName(typeid(T));
        return id;
    }

    // A stored object, reset again, or a new one (not reset) when the store is empty.
    std::shared_ptr<T> Take() {
        while (!mStack.empty()) {
            std::shared_ptr<T> object = mStack.pop_front();
            if (!object) continue;
            mStored.erase(object.get());
            object->Reset();
            return object;
        }
        return std::make_shared<T>();
    }
    std::shared_ptr<IPoolObjective> GetObject() override { return Take(); }

    // Stores a T that is not stored yet while there is room (reset); anything else is let go.
    void Recycle(const PoolObject& target) override {
        auto* typed = dynamic_cast<T*>(target.plain().get());
        if (!typed || mStored.contains(typed)) return;
        if (size() <= 0 || mStack.size() >= static_cast<size_t>(size())) return;
        Touch();
        typed->Reset();
        mStored.insert(typed);
        mStack.push_back(std::shared_ptr<T>(target.plain(), typed));
    }

    void Clear() override {
        mStack.clear();
        mStored.clear();
    }
    void Dispose() override { Clear(); }

    size_t storeCount() const override { return mStack.size(); }

private:
    RingQueue<std::shared_ptr<T>> mStack;
    IdentitySet mStored;
};
