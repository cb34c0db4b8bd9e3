#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "framework/pool/ActivePoolInfo.h"
#include "framework/pool/IPool.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/PoolObject.h"
#include "framework/pool/PreLoader.h"
#include "framework/pool/ResourcePool.h"

// The one entry point for reusable objects: instances of loaded assets (one ResourcePool per asset) and plain
// objects (one ObjectPool per type). It remembers which pool every handed-out object came from, so Recycle
// returns anything to the right place; it steps the pools each frame, sweeps idle pools every 60 seconds and
// pre-fills pools one path per frame. All state is static; the component lives on "PoolContainer", which also
// parks idle scene objects.
class PoolManager : public engine::Component {
public:
    static constexpr float CheckGCTime = 60.0f;

    // The component, added to the container on first use.
    static PoolManager& instance();
    // "PoolContainer", far away at (9999, 9999, 9999) and kept across scene loads.
    static engine::GameObject& poolContainer();

    using Callback = ResourcePool::Callback;

    // An instance of a loaded asset from its pool: synchronous without a callback; with one, the object also
    // reaches the callback on this or a later frame (and is returned at once when the store had one).
    static PoolObject GetResourceObject(const std::string& path, int size);
    static PoolObject GetResourceObject(const std::string& path, const std::string& assetName);
    static PoolObject GetResourceObject(const std::string& path, const std::string& assetName, int size);
    static PoolObject GetResourceObject(const std::string& path, const std::string& assetName, int size,
                                        uint32_t level);
    static PoolObject GetResourceObject(const std::string& path, const std::string& assetName, int size,
                                        uint32_t level, const std::string& key);
    static PoolObject GetResourceObject(const std::string& path, const std::string& assetName, int size,
                                        uint32_t level, const std::string& key, const glm::vec3& position,
                                        const glm::quat& rotation);
    static PoolObject GetResourceObject(const std::string& path, int size, uint32_t level, Callback callback);
    static PoolObject GetResourceObject(const std::string& path, int size, uint32_t level, Callback callback,
                                        const glm::vec3& position, const glm::quat& rotation);
    static PoolObject GetResourceObject(const std::string& path, const std::string& assetName, int size,
                                        uint32_t level, const std::string& key, Callback callback,
                                        const glm::vec3& position, const glm::quat& rotation);

    // A plain object of type T from its pool (a new one when the pool's store is empty).
    template <class T>
    static std::shared_ptr<T> GetObjective(int size, uint32_t level) {
        const std::string& id = ObjectPool<T>::Id();
        std::shared_ptr<IPool> pool = FindPool(id);
        if (pool)
            pool->SetSize(size);
        else
            pool = AddPool(std::make_shared<ObjectPool<T>>(size, level));
        auto* typed = dynamic_cast<ObjectPool<T>*>(pool.get());
        if (!typed) LogNotAPoolOf(id);
        std::shared_ptr<T> object = typed ? typed->Take() : nullptr;
        if (object) AddActivePoolInfo(PoolObject(object), id);
        instance().StartCheckGC();
        return object;
    }

    // Returns anything obtained here to its pool; a scene object the manager has no record of is destroyed,
    // any other object is let go.
    static void Recycle(const PoolObject& target);

    // Queues `count` instances of a path to be made and put into its pool; one path per frame.
    static void PreLoadPath(const std::string& path, int size, uint32_t level, uint32_t count);

    // Empties or drops the pools of one level, or of all levels.
    static void ClearPool(uint32_t level);
    static void ClearPool();

    void StartCheckGC();
    void StopCheckGC();
    void StartCheckPreLoad();
    void StopCheckPreLoad();

    // Inspection and reset for tests and tools.
    static std::shared_ptr<IPool> FindPool(const std::string& id);
    static size_t poolCount();
    // The record of a handed-out object, or none.
    static const ActivePoolInfo* FindActivePoolInfo(const PoolObject& target);
    static size_t activePoolInfoCount();
    static bool isCheckingGC();
    static bool isPreLoading();
    // Forgets every pool, record and queued preload, and stops the routines (the engine objects stay).
    static void Reset();

protected:
    void Awake() override;
    void Update() override;

private:
    struct State;
    static State& state();

    static std::shared_ptr<IPool> AddPool(std::shared_ptr<IPool> pool);
    static void RemovePool(const std::shared_ptr<IPool>& pool);
    static bool TryClearPool(const std::shared_ptr<IPool>& pool);
    static bool TryRmovePool(const std::shared_ptr<IPool>& pool);
    static bool TryRemoveUnusedPool(const std::shared_ptr<IPool>& pool);
    static void AddActivePoolInfo(const PoolObject& target, const std::string& id);
    // The record stays readable until the next record is added.
    static const ActivePoolInfo* ReduceActivePoolInfo(const PoolObject& target);
    static void RemoveActivePoolInfo(const PoolObject& target);
    static void OnResourceAsynLoad(ResourcePool& pool, const PoolObject& target);
    static void LogNotAPoolOf(const std::string& id);

    engine::Routine CheckGC();
    engine::Routine CheckPreLoad();
};
