#include "framework/pool/PoolManager.h"

#include <algorithm>

#include "engine/Transform.h"
#include "framework/pool/NodeStore.h"

struct PoolManager::State {
    using Records = std::unordered_map<const void*, ActivePoolInfo>;

    std::unordered_map<std::string, std::shared_ptr<IPool>> mPools;
    // The same pools in creation order: the order of every snapshot.
    std::vector<std::shared_ptr<IPool>> mPoolOrder;
    std::unordered_map<uint32_t, std::vector<std::shared_ptr<IPool>>> mPoolLevels;
    Records mActivePools;
    NodeStore<Records> mSpareRecords;
    PreLoader mPreLoadPaths;
    engine::Ref<PoolManager> mInstance;
    engine::Ref<engine::GameObject> mPoolContainer;
    engine::RoutineHandle mGCAtor;
    engine::RoutineHandle mPreLoadAtor;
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
    s.mInstance = engine::Ref<PoolManager>(&manager);
    return manager;
}

engine::GameObject& PoolManager::poolContainer() {
    auto& s = state();
    if (engine::GameObject* container = s.mPoolContainer.get()) return *container;
    engine::GameObject& container = engine::GameObject::Create("PoolContainer");
    container.transform().setPosition(glm::vec3(9999.0f, 9999.0f, 9999.0f));
    engine::DontDestroyOnLoad(container);
    s.mPoolContainer = container.ref();
    return container;
}

void PoolManager::Awake() { state().mInstance = engine::Ref<PoolManager>(this); }

void PoolManager::Update() {
    auto& s = state();
    if (s.mPoolOrder.empty()) return;
    // Pools may be added or removed by what their step delivers; step the pools that existed at the start.
    std::vector<std::shared_ptr<IPool>> snapshot = std::move(s.mFrameSnapshot);
    snapshot.assign(s.mPoolOrder.begin(), s.mPoolOrder.end());
    for (const auto& pool : snapshot) pool->Update();
    snapshot.clear();
    s.mFrameSnapshot = std::move(snapshot);
}

std::shared_ptr<IPool> PoolManager::FindPool(const std::string& id) {
    auto& pools = state().mPools;
    auto it = pools.find(id);
    return it == pools.end() ? nullptr : it->second;
}

std::shared_ptr<IPool> PoolManager::AddPool(std::shared_ptr<IPool> pool) {
    auto& s = state();
    s.mPools[pool->id()] = pool;
    s.mPoolOrder.push_back(pool);
    s.mPoolLevels[pool->level()].push_back(pool);
    return pool;
}

void PoolManager::RemovePool(const std::shared_ptr<IPool>& pool) {
    auto& s = state();
    const std::shared_ptr<IPool> keep = pool;  // the caller's handle may live in one of the lists below
    keep->Dispose();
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
    it->second.AddCount();
}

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
    const ActivePoolInfo* record = ReduceActivePoolInfo(target);
    std::shared_ptr<IPool> pool = record ? FindPool(record->id) : nullptr;
    if (pool) {
        // Back to its pool whenever a record exists, whatever count is left.
        pool->Recycle(target);
        return;
    }
    if (record) RemoveActivePoolInfo(target);
    if (engine::GameObject* object = target.gameObject()) engine::Destroy(*object);
}

void PoolManager::ClearPool(uint32_t level) {
    auto& s = state();
    auto it = s.mPoolLevels.find(level);
    if (it == s.mPoolLevels.end()) return;
    const std::vector<std::shared_ptr<IPool>> snapshot = it->second;
    for (const auto& pool : snapshot)
        if (!TryRemoveUnusedPool(pool)) pool->Clear();
}

void PoolManager::ClearPool() {
    const std::vector<std::shared_ptr<IPool>> snapshot = state().mPoolOrder;
    for (const auto& pool : snapshot)
        if (!TryRemoveUnusedPool(pool)) pool->Clear();
    if (PoolManager* manager = state().mInstance.get()) manager->StopCheckGC();
}

void PoolManager::StartCheckGC() {
    auto& s = state();
    if (!s.mGCAtor.done()) return;
    s.mGCAtor = StartRoutine(CheckGC());
}

void PoolManager::StopCheckGC() {
    auto& s = state();
    StopRoutine(s.mGCAtor);
    s.mGCAtor = {};
}

engine::Routine PoolManager::CheckGC() {
    co_await engine::WaitSeconds{CheckGCTime};
    for (;;) {
        auto& s = state();
        const std::vector<std::shared_ptr<IPool>> pools = s.mPoolOrder;
        for (const auto& pool : pools)
            if (!TryRmovePool(pool)) TryClearPool(pool);

        const bool hadRecords = !s.mActivePools.empty();
        for (auto it = s.mActivePools.begin(); it != s.mActivePools.end();) {
            if (!it->second.target.destroyed()) {
                ++it;
                continue;
            }
            auto next = std::next(it);
            auto node = s.mActivePools.extract(it);
            node.mapped().Dispose();
            s.mSpareRecords.Give(std::move(node));
            it = next;
        }

        if (pools.empty() && !hadRecords) {
            s.mGCAtor = {};
            co_return;
        }
        co_await engine::WaitSeconds{CheckGCTime};
    }
}

size_t PoolManager::poolCount() { return state().mPools.size(); }

const ActivePoolInfo* PoolManager::FindActivePoolInfo(const PoolObject& target) {
    auto& records = state().mActivePools;
    auto it = records.find(target.identity());
    return it == records.end() ? nullptr : &it->second;
}

size_t PoolManager::activePoolInfoCount() { return state().mActivePools.size(); }

bool PoolManager::isCheckingGC() { return !state().mGCAtor.done(); }

void PoolManager::Reset() {
    auto& s = state();
    if (PoolManager* manager = s.mInstance.get()) manager->StopAllRoutines();
    s.mGCAtor = {};
    s.mPreLoadAtor = {};
    s.mPools.clear();
    s.mPoolOrder.clear();
    s.mPoolLevels.clear();
    s.mActivePools.clear();
    s.mSpareRecords.clear();
    s.mPreLoadPaths.clear();
}
