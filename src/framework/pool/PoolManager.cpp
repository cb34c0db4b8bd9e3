/*
 * Keeps the pools by id, hands out their objects and takes them back. A request finds or creates
 * the pool, and the object it yields gets a counted record under its identity; Recycle follows
 * that record back to the pool. All of this lives in one static State, while a manager component
 * on a lasting game object supplies the frame step and the routines. CheckGC drops idle pools and
 * the records of destroyed objects, and CheckPreLoad fills pools ahead of use.
 */
#include "framework/pool/PoolManager.h"

#include <algorithm>

#include "engine/Transform.h"
#include "framework/Debugger.h"
#include "framework/LoopingRoutine.h"
#include "framework/assets/AssetInfo.h"
#include "framework/pool/NodeStore.h"

// A pool is listed three times, in mPools, mPoolOrder and mPoolLevels, so adding or removing one
// has to touch all three.
struct PoolManager::State {
    using Records = std::unordered_map<const void*, ActivePoolInfo>;

    std::unordered_map<std::string, std::shared_ptr<IPool>> mPools;
    // The same pools in creation order: the order of every snapshot.
    std::vector<std::shared_ptr<IPool>> mPoolOrder;
    // Filed under the level a pool had when it was added; RemovePool looks it up by its current
    // level, so the two must agree.
    std::unordered_map<uint32_t, std::vector<std::shared_ptr<IPool>>> mPoolLevels;
    // Keyed by the object's identity, so one object has at most one record however often it is
    // handed out.
    Records mActivePools;
    // Nodes of ended records, used again by AddActivePoolInfo to spare an allocation.
    NodeStore<Records> mSpareRecords;
    PreLoader mPreLoadPaths;
    engine::Ref<PoolManager> mInstance;
    engine::Ref<engine::GameObject> mPoolContainer;
    LoopingRoutine mGCAtor;
    LoopingRoutine mPreLoadAtor;
    // Reused by the per-frame step so an idle frame does not allocate.
    std::vector<std::shared_ptr<IPool>> mFrameSnapshot;
};

PoolManager::State& PoolManager::state() {
    static State s;
    return s;
}

PoolManager& PoolManager::instance() {
    auto& s = state();
    if (PoolManager* manager = s.mInstance.get()) return *manager;
    PoolManager& manager = poolContainer().AddComponent<PoolManager>();
    // Stored here as well as in Awake, so the reference is set whether or not Awake has run by
    // now.
    s.mInstance = engine::Ref<PoolManager>(&manager);
    return manager;
}

engine::GameObject& PoolManager::poolContainer() {
    auto& s = state();
    if (engine::GameObject* container = s.mPoolContainer.get()) return *container;
    engine::GameObject& container = engine::GameObject::Create("PoolContainer");
    // Far from the origin, so that what hangs under the container stays away from the scene.
    container.transform().setPosition(glm::vec3(9999.0f, 9999.0f, 9999.0f));
    engine::DontDestroyOnLoad(container);
    s.mPoolContainer = container.ref();
    return container;
}

void PoolManager::Awake() {
    state().mInstance = engine::Ref<PoolManager>(this);
}

void PoolManager::Update() {
    auto& s = state();
    if (s.mPoolOrder.empty()) return;
    // Pools may be added or removed by what their step delivers; step the pools that existed at the start.
    std::vector<std::shared_ptr<IPool>> snapshot = std::move(s.mFrameSnapshot);
    // The copied pointers keep each pool alive through the loop, even if an earlier pool's step
    // removes it from the lists.
    snapshot.assign(s.mPoolOrder.begin(), s.mPoolOrder.end());
    for (const auto& pool : snapshot) pool->Update();
    // Drops those references but keeps the capacity for the next frame.
    snapshot.clear();
    s.mFrameSnapshot = std::move(snapshot);
}

std::shared_ptr<IPool> PoolManager::FindPool(const std::string& id) {
    auto& pools = state().mPools;
    auto it = pools.find(id);
    return it == pools.end() ? nullptr : it->second;
}

// The shorter overloads all end in the longest one. What they leave out becomes an empty asset
// name, size 1, level 0, an empty key, no callback and the default placement.
PoolObject PoolManager::GetResourceObject(const std::string& path, int size) {
    return GetResourceObject(path, "", size, 0, "", Callback{}, AssetInfo::DefaultPosition,
                             AssetInfo::DefaultRotation);
}

PoolObject PoolManager::GetResourceObject(const std::string& path, const std::string& assetName) {
    return GetResourceObject(path, assetName, 1, 0, "", Callback{}, AssetInfo::DefaultPosition,
                             AssetInfo::DefaultRotation);
}

PoolObject PoolManager::GetResourceObject(const std::string& path, const std::string& assetName, int size) {
    return GetResourceObject(path, assetName, size, 0, "", Callback{}, AssetInfo::DefaultPosition,
                             AssetInfo::DefaultRotation);
}

PoolObject PoolManager::GetResourceObject(const std::string& path, const std::string& assetName, int size,
                                          uint32_t level) {
    return GetResourceObject(path, assetName, size, level, "", Callback{}, AssetInfo::DefaultPosition,
                             AssetInfo::DefaultRotation);
}

PoolObject PoolManager::GetResourceObject(const std::string& path, const std::string& assetName, int size,
                                          uint32_t level, const std::string& key) {
    return GetResourceObject(path, assetName, size, level, key, Callback{}, AssetInfo::DefaultPosition,
                             AssetInfo::DefaultRotation);
}

PoolObject PoolManager::GetResourceObject(const std::string& path, const std::string& assetName, int size,
                                          uint32_t level, const std::string& key, const glm::vec3& position,
                                          const glm::quat& rotation) {
    return GetResourceObject(path, assetName, size, level, key, Callback{}, position, rotation);
}

PoolObject PoolManager::GetResourceObject(const std::string& path, int size, uint32_t level,
                                          Callback callback) {
    return GetResourceObject(path, "", size, level, "", std::move(callback), AssetInfo::DefaultPosition,
                             AssetInfo::DefaultRotation);
}

PoolObject PoolManager::GetResourceObject(const std::string& path, int size, uint32_t level,
                                          Callback callback, const glm::vec3& position,
                                          const glm::quat& rotation) {
    return GetResourceObject(path, "", size, level, "", std::move(callback), position, rotation);
}

// Finds or creates the pool, asks it for an object, counts the object out and makes sure the sweep
// is wanted. The result is empty when the id belongs to another kind of pool or the pool returns
// nothing.
PoolObject PoolManager::GetResourceObject(const std::string& path, const std::string& assetName, int size,
                                          uint32_t level, const std::string& key, Callback callback,
                                          const glm::vec3& position, const glm::quat& rotation) {
    std::string composed;  // only built for a named asset, so the common request does not allocate
    // Both branches are existing strings, so id refers to one of them without a copy; composed has
    // to outlive it.
    const std::string& id = assetName.empty() ? path : (composed = ResourcePool::GetID(path, assetName));
    std::shared_ptr<IPool> found = FindPool(id);
    std::shared_ptr<ResourcePool> pool = std::dynamic_pointer_cast<ResourcePool>(found);
    if (found && !pool) {
        LogNotAPoolOf(id);
        return {};
    }
    if (pool)
        pool->SetSize(size);  // the latest size wins; the level stays
    else
        AddPool(pool = std::make_shared<ResourcePool>(path, assetName, size, level));
    // AddPool has already set the AsynLoadCompleted hook on a new pool, so it is in place before
    // the first load is asked for.
    PoolObject result = callback ? pool->GetObject(std::move(callback), position, rotation)
                                 : pool->GetObject(key, position, rotation);
    // An empty result is not counted here; objects reported through the hook are counted in
    // OnResourceAsynLoad.
    if (result) AddActivePoolInfo(result, pool->id());
    // Asked for on each request that gets this far, because CheckGC ends by itself once it finds
    // nothing to watch.
    instance().StartCheckGC();
    return result;
}

void PoolManager::LogNotAPoolOf(const std::string& id) {
    Debugger::LogError("PoolManager: the pool " + id + " keeps another kind of object");
}

void PoolManager::OnResourceAsynLoad(ResourcePool& pool, const PoolObject& target) {
    AddActivePoolInfo(target, pool.id());
}

// The id should be free, which GetResourceObject checks first: a second pool with the same id
// would replace the first in mPools, while the other two lists kept both.
std::shared_ptr<IPool> PoolManager::AddPool(std::shared_ptr<IPool> pool) {
    auto& s = state();
    if (auto* resource = dynamic_cast<ResourcePool*>(pool.get()))
        resource->AsynLoadCompleted = [](ResourcePool& p, const PoolObject& target) {
            OnResourceAsynLoad(p, target);
        };
    s.mPools[pool->id()] = pool;
    s.mPoolOrder.push_back(pool);
    s.mPoolLevels[pool->level()].push_back(pool);
    return pool;
}

void PoolManager::RemovePool(const std::shared_ptr<IPool>& pool) {
    auto& s = state();
    const std::shared_ptr<IPool> keep = pool;  // the caller's handle may live in one of the lists below
    // The hook goes before Dispose, so nothing is counted out for a pool that is ending.
    if (auto* resource = dynamic_cast<ResourcePool*>(keep.get())) resource->AsynLoadCompleted = nullptr;
    keep->Dispose();
    // The pointer is compared too, so another pool that has since taken the same id stays
    // registered.
    if (auto it = s.mPools.find(keep->id()); it != s.mPools.end() && it->second == keep) s.mPools.erase(it);
    std::erase(s.mPoolOrder, keep);
    if (auto it = s.mPoolLevels.find(keep->level()); it != s.mPoolLevels.end()) std::erase(it->second, keep);
}

bool PoolManager::TryClearPool(const std::shared_ptr<IPool>& pool) {
    if (!pool->IsClearable()) return false;
    pool->Clear();
    return true;
}

bool PoolManager::TryRmovePool(const std::shared_ptr<IPool>& pool) {
    if (!pool->IsDisposeable()) return false;
    RemovePool(pool);
    return true;
}

// For plain pools this leaves out the idle time that IsDisposeable also demands, so ClearPool can
// remove a full pool at once.
bool PoolManager::TryRemoveUnusedPool(const std::shared_ptr<IPool>& pool) {
    if (!pool->isUnused()) return false;
    RemovePool(pool);
    return true;
}

void PoolManager::AddActivePoolInfo(const PoolObject& target, const std::string& id) {
    if (target.isNull()) return;
    auto& s = state();
    auto it = s.mActivePools.find(target.identity());
    if (it == s.mActivePools.end()) {
        auto node = s.mSpareRecords.Take();
        if (node) {
            // A map key can be changed only while its node is outside the map, so the reused node
            // is filled in before it is inserted.
            node.key() = target.identity();
            ActivePoolInfo& record = node.mapped();
            record.target = target;
            record.id = id;
            record.count = 0;
            it = s.mActivePools.insert(std::move(node)).position;
        } else {
            it = s.mActivePools.emplace(target.identity(), ActivePoolInfo{target, id, 0}).first;
        }
    }
    // New records start at 0, so the first hand-out makes the count 1 and a second one of the same
    // object makes it 2.
    it->second.AddCount();
}

// Returns null for an object without a record. From count 2 it returns the live record with 1
// left. From count 1 it retires the record and returns it from the spare store, with its target
// cleared but its id still readable; that pointer holds only until the node is reused or the store
// is cleared.
const ActivePoolInfo* PoolManager::ReduceActivePoolInfo(const PoolObject& target) {
    auto& s = state();
    auto it = s.mActivePools.find(target.identity());
    if (it == s.mActivePools.end()) return nullptr;
    it->second.ReduceCount();
    if (!it->second.IsEmpty()) return &it->second;
    auto node = s.mActivePools.extract(it);
    node.mapped().Dispose();
    const ActivePoolInfo* record = &node.mapped();  // the node itself does not move
    s.mSpareRecords.Give(std::move(node));
    return record;
}

void PoolManager::RemoveActivePoolInfo(const PoolObject& target) {
    auto& s = state();
    auto node = s.mActivePools.extract(target.identity());
    if (!node) return;
    node.mapped().Dispose();
    s.mSpareRecords.Give(std::move(node));
}

void PoolManager::Recycle(const PoolObject& target) {
    if (target.isNull()) return;
    // The record may already be retired, so its id is used right away, before another hand-out can
    // overwrite it.
    const ActivePoolInfo* record = ReduceActivePoolInfo(target);
    std::shared_ptr<IPool> pool = record ? FindPool(record->id) : nullptr;
    if (pool) {
        // Back to its pool whenever a record exists, whatever count is left.
        pool->Recycle(target);
        return;
    }
    // The pool is gone, so counts that are left have no use. If the count had reached 0, the
    // record is already out of the map and this does nothing.
    if (record) RemoveActivePoolInfo(target);
    // With no pool to return to, a game object is destroyed; a plain object is merely let go.
    if (engine::GameObject* object = target.gameObject()) engine::Destroy(*object);
}

void PoolManager::ClearPool(uint32_t level) {
    auto& s = state();
    auto it = s.mPoolLevels.find(level);
    if (it == s.mPoolLevels.end()) return;
    // A copy, because TryRemoveUnusedPool erases from this very list.
    const std::vector<std::shared_ptr<IPool>> snapshot = it->second;
    for (const auto& pool : snapshot)
        if (!TryRemoveUnusedPool(pool)) pool->Clear();
}

void PoolManager::ClearPool() {
    const std::vector<std::shared_ptr<IPool>> snapshot = state().mPoolOrder;
    for (const auto& pool : snapshot)
        if (!TryRemoveUnusedPool(pool)) pool->Clear();
    // Goes through mInstance and not instance(), so clearing never creates a manager just to stop
    // its sweep.
    if (PoolManager* manager = state().mInstance.get()) manager->StopCheckGC();
}

void PoolManager::StartCheckGC() {
    state().mGCAtor.Start(*this, [this] { return CheckGC(); });
}

void PoolManager::StopCheckGC() {
    state().mGCAtor.Stop(*this);
}

// Waits one full interval before the first pass, then repeats. Each pass removes the pools that
// are disposeable, empties those that are only clearable, and drops the records of destroyed
// objects.
engine::Routine PoolManager::CheckGC() {
    co_await engine::WaitSeconds{CheckGCTime};
    for (;;) {
        auto& s = state();
        const std::vector<std::shared_ptr<IPool>> pools = s.mPoolOrder;
        for (const auto& pool : pools)
            if (!TryRmovePool(pool)) TryClearPool(pool);

        // Read before the records are dropped, so a pass that removes the last one still counts as
        // having had work.
        const bool hadRecords = !s.mActivePools.empty();
        for (auto it = s.mActivePools.begin(); it != s.mActivePools.end();) {
            if (!it->second.target.destroyed()) {
                ++it;
                continue;
            }
            // Extracting invalidates only the iterator to that node, so the next one is taken
            // first and stays good.
            auto next = std::next(it);
            auto node = s.mActivePools.extract(it);
            node.mapped().Dispose();
            s.mSpareRecords.Give(std::move(node));
            it = next;
        }

        // Ends only after a pass that began with no pools and no records. When a pass removes the
        // last pool, the routine waits once more and ends on the following pass.
        if (pools.empty() && !hadRecords) co_return;
        co_await engine::WaitSeconds{CheckGCTime};
    }
}

// Only queues the request; the instances are made later by CheckPreLoad, at the end of a frame.
void PoolManager::PreLoadPath(const std::string& path, int size, uint32_t level, uint32_t count) {
    state().mPreLoadPaths.AddParam(path, size, level, count);
    instance().StartCheckPreLoad();
}

void PoolManager::StartCheckPreLoad() {
    state().mPreLoadAtor.Start(*this, [this] { return CheckPreLoad(); });
}

void PoolManager::StopCheckPreLoad() {
    state().mPreLoadAtor.Stop(*this);
}

engine::Routine PoolManager::CheckPreLoad() {
    co_await engine::EndOfFrame{};
    std::string path;
    int size = 1;
    uint32_t level = 0;
    uint32_t count = 1;
    // One queued request is handled per frame. A count of 3 asks for three instances in the same
    // frame, while size is the pool's capacity and not the number made.
    while (state().mPreLoadPaths.GetParam(path, size, level, count)) {
        // Each instance goes into the pool the moment it is delivered.
        for (uint32_t i = 0; i < count; ++i)
            GetResourceObject(
                path, size, level, [](const PoolObject& target) { Recycle(target); },
                glm::vec3(999.0f, 999.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        co_await engine::EndOfFrame{};
    }
}

size_t PoolManager::poolCount() {
    return state().mPools.size();
}

// Looks without changing the count. The pointer stays good while other records are added, until
// this one is removed.
const ActivePoolInfo* PoolManager::FindActivePoolInfo(const PoolObject& target) {
    auto& records = state().mActivePools;
    auto it = records.find(target.identity());
    return it == records.end() ? nullptr : &it->second;
}

size_t PoolManager::activePoolInfoCount() {
    return state().mActivePools.size();
}

bool PoolManager::isCheckingGC() {
    return state().mGCAtor.running();
}

bool PoolManager::isPreLoading() {
    return state().mPreLoadAtor.running();
}

// Stops the routines before emptying the lists they read. Pools are released without a call to
// Dispose here, and the manager and its container stay in place for the next request.
void PoolManager::Reset() {
    auto& s = state();
    if (PoolManager* manager = s.mInstance.get()) manager->StopAllRoutines();
    s.mGCAtor.Forget();
    s.mPreLoadAtor.Forget();
    s.mPools.clear();
    s.mPoolOrder.clear();
    s.mPoolLevels.clear();
    s.mActivePools.clear();
    s.mSpareRecords.clear();
    s.mPreLoadPaths.clear();
}
