/*
 * Serves a request from the loaded asset itself, from a stored instance or by a fresh load, in
 * that order. SaveState notes whether the pool deals in scene objects, and Recycle, IsClearable
 * and IsDisposeable go by that. Requests with a callback wait in mRequests under a ticket by which
 * a load finds its request again; OnLoaded or Update then delivers through OnLoadComplete. stack
 * and mStored describe the same objects and must change together.
 */
#include "framework/pool/ResourcePool.h"

#include <algorithm>
#include <variant>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Debugger.h"
#include "framework/Util.h"
#include "framework/assets/AssetInfo.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"

// mId is built from the members because the parameters have been moved from by then, so mPath and
// mAssetName must stay declared before it. The lifetime grows with the level: level 0 gives 180
// seconds, level 2 gives 180 * 3 = 540.
ResourcePool::ResourcePool(std::string path, std::string assetName, int size, uint32_t level)
    : mPath(std::move(path)),
      mAssetName(std::move(assetName)),
      mId(GetID(mPath, mAssetName)),
      mSize(size),
      mLifeTime(DefaultLifeTime * (static_cast<float>(level) + 1.0f)),
      mLevel(level) {}

std::string ResourcePool::GetID(const std::string& path, const std::string& assetName) {
    return Util::GetResourceID(path, assetName);
}

void ResourcePool::SetLevel(uint32_t level) {
    mLevel = level;
    mLifeTime = DefaultLifeTime * (static_cast<float>(level) + 1.0f);
}

PoolObject ResourcePool::GetObject(const std::string& /*key*/, const glm::vec3& position,
                                   const glm::quat& rotation) {
    return GetObject(Callback{}, position, rotation);
}

PoolObject ResourcePool::GetObject(Callback callback, const glm::vec3& position, const glm::quat& rotation) {
    if (mSource) {
        if (callback)
            mRequests.push_back({++mNextTicket, std::move(callback), mSource, true});
        else
            Debugger::LogErrorFormat(
                "ResourcePool: a synchronous request needs an asset that is a scene object, path: {0}, "
                "assetName: {1}",
                mPath, mAssetName);
        return mSource;
    }
    PoolObject result = TakeFromStore();
    if (result) {
        if (callback) mRequests.push_back({++mNextTicket, std::move(callback), result, true});
    } else if (callback) {
        // Queued before the load starts, because StartAsyncLoad reads this ticket from mNextTicket
        // and OnLoaded drops an answer whose ticket is not in the queue.
        mRequests.push_back({++mNextTicket, std::move(callback), {}, false});
        StartAsyncLoad(position, rotation);
    } else {
        result = LoadSync(position, rotation);
        SaveState(result);
    }
    // The requested placement applies to new instances only: a stored one keeps its place under the
    // container.
    if (engine::GameObject* object = result.gameObject()) Reset(*object, false);
    return result;
}

PoolObject ResourcePool::TakeFromStore() {
    while (!stack.empty()) {
        PoolObject entry = stack.pop_front();
        // The identity leaves mStored while entry still keeps the key from being reused. This also
        // covers an object destroyed while parked, which now reads as none and is skipped.
        mStored.erase(entry.identity());
        engine::GameObject* object = entry.gameObject();
        if (object && !object->destroyPending()) return entry;
    }
    return {};
}

void ResourcePool::StartAsyncLoad(const glm::vec3& position, const glm::quat& rotation) {
    const uint64_t ticket = mNextTicket;
    // A load under way does not keep the pool alive: once the pool is gone, lock() gives null and
    // the answer is dropped.
    const std::weak_ptr<ResourcePool> weak = weak_from_this();
    if (weak.expired())
        Debugger::LogError("ResourcePool: " + mId + " is not shared, its answers would be lost");
    AssetManager::LoadAssetAsync(
        mPath,
        [weak, ticket, position, rotation](const std::shared_ptr<AssetInfo>& info) {
            if (auto self = weak.lock()) self->OnLoaded(ticket, info, position, rotation);
        },
        [weak, ticket] {
            if (auto self = weak.lock()) self->OnLoadFailed(ticket);
        });
}

PoolObject ResourcePool::LoadSync(const glm::vec3& position, const glm::quat& rotation) {
    PoolObject result;
    // Completes before it returns; a failed load leaves the result empty.
    AssetManager::LoadAssetSync(mPath, [&](const std::shared_ptr<AssetInfo>& info) {
        result = TakeLoaded(info, position, rotation);
        OnLoadComplete(result, Callback{});
    });
    return result;
}

PoolObject ResourcePool::TakeLoaded(const std::shared_ptr<AssetInfo>& info, const glm::vec3& position,
                                    const glm::quat& rotation) const {
    if (!info) return {};
    const AssetObject loaded = info->GetObject(position, rotation, mAssetName);
    if (const auto* object = std::get_if<engine::Ref<engine::GameObject>>(&loaded))
        return PoolObject(*object);
    if (const auto* asset = std::get_if<std::shared_ptr<engine::Asset>>(&loaded)) return PoolObject(*asset);
    return {};
}

std::deque<ResourcePool::Request>::iterator ResourcePool::FindRequest(uint64_t ticket) {
    return std::find_if(mRequests.begin(), mRequests.end(),
                        [ticket](const Request& r) { return r.ticket == ticket; });
}

void ResourcePool::OnLoaded(uint64_t ticket, const std::shared_ptr<AssetInfo>& info,
                            const glm::vec3& position, const glm::quat& rotation) {
    // Nobody waits any more (the pool was disposed): make nothing.
    if (FindRequest(ticket) == mRequests.end()) return;
    const PoolObject result = TakeLoaded(info, position, rotation);
    // Instantiating runs the new object's hooks, which may have changed the requests.
    auto it = FindRequest(ticket);
    if (it == mRequests.end()) {
        if (engine::GameObject* object = result.gameObject()) engine::Destroy(*object);
        return;
    }
    SaveState(result);
    // Set before the request's turn comes, so that a GetObject call in the meantime gets the asset
    // instead of starting another load.
    if (!result || !result.gameObject()) mSource = result;
    // Say tickets 1 and 2 are loading and 2 finishes first: it is marked ready here. When 1
    // arrives it is answered at once, and 2 goes out in the next Update.
    if (it != mRequests.begin()) {
        // Earlier requests are answered first; this one waits for its turn in Update.
        it->target = result;
        it->ready = true;
        return;
    }
    // Taken out of the queue before the callback runs, since the callback may call GetObject and
    // change mRequests.
    const Request request = std::move(*it);
    mRequests.pop_front();
    OnLoadComplete(result, request.callback);
}

void ResourcePool::OnLoadFailed(uint64_t ticket) {
    // The callback is never called; with nothing waiting the pool may be dropped again.
    if (auto it = FindRequest(ticket); it != mRequests.end()) mRequests.erase(it);
}

void ResourcePool::Update() {
    if (mRequests.empty() || !mRequests.front().ready) return;
    const Request request = std::move(mRequests.front());
    mRequests.pop_front();
    OnLoadComplete(request.target, request.callback);
}

void ResourcePool::OnLoadComplete(const PoolObject& result, const Callback& callback) {
    ++mSourceCount;
    SaveState(result);
    if (!result || !result.gameObject()) mSource = result;
    // The event comes before the callback, so its listener has already seen the object if the
    // callback recycles it straight away.
    if (AsynLoadCompleted) AsynLoadCompleted(*this, result);
    if (callback) callback(result);
}

void ResourcePool::SaveState(const PoolObject& target) {
    if (!target) return;
    if (engine::GameObject* object = target.gameObject()) {
        mLayer = object->layer();
        mType = Kind::SceneObject;
    } else {
        mType = Kind::Other;
    }
}

// The local position is read before the parent changes and written back after, so the object keeps
// the same offset under its new parent. The layer returns to the one SaveState noted, undoing a
// change made while the object was out.
void ResourcePool::Reset(engine::GameObject& target, bool isDestroy) const {
    engine::Transform& transform = target.transform();
    const glm::vec3 local = transform.localPosition();
    target.setLayer(mLayer);
    transform.SetParent(isDestroy ? &PoolManager::poolContainer().transform() : nullptr, false);
    transform.setLocalPosition(local);
}

void ResourcePool::Recycle(const PoolObject& target) {
    if (!target || !target.isEngineObject()) return;
    if (!isSceneObjectPool()) {
        mSourceCount = std::max(0, mSourceCount - 1);
        return;
    }
    engine::GameObject* object = target.gameObject();
    // A second Recycle of a stored object ends here; otherwise the same object would be queued
    // twice and handed to two users.
    if (!object || mStored.contains(target.identity())) return;
    // Both sides are signed, so a size of zero or less stores nothing. With size 2, a third idle
    // object is destroyed.
    if (static_cast<int64_t>(stack.size()) >= mSize) {
        engine::Destroy(*object);
        return;
    }
    mTime = engine::Time::time();
    mStored.insert(target.identity());
    stack.push_back(target);
    Reset(*object, true);
}

void ResourcePool::Clear() {
    while (!stack.empty()) {
        const PoolObject entry = stack.pop_front();
        if (engine::GameObject* object = entry.gameObject()) engine::Destroy(*object);
    }
    mStored.clear();
}

void ResourcePool::Dispose() {
    Clear();
    if (engine::GameObject* object = mSource.gameObject()) engine::Destroy(*object);
    mSource = nullptr;
    mSourceCount = 0;
    // A load still under way now finds no request. mNextTicket keeps counting, so its old ticket
    // cannot match a later one.
    mRequests.clear();
    AsynLoadCompleted = nullptr;
}

bool ResourcePool::IdleLongEnough() const {
    return engine::Time::time() - mTime >= mLifeTime;
}

bool ResourcePool::IsClearable() const {
    return isSceneObjectPool() && IdleLongEnough() && !stack.empty();
}

bool ResourcePool::IsDisposeable() const {
    // A request still waiting (a first load under way, say) would never be answered.
    if (!mRequests.empty()) return false;
    // A store of 3 with size 5 keeps the pool, however long it has been idle.
    if (isSceneObjectPool()) return IdleLongEnough() && static_cast<int64_t>(stack.size()) >= mSize;
    return !mSource || (IdleLongEnough() && mSourceCount == 0);
}

// The same test as IsDisposeable, without the wait for the lifetime.
bool ResourcePool::isUnused() const {
    if (!mRequests.empty()) return false;
    if (isSceneObjectPool()) return static_cast<int64_t>(stack.size()) >= mSize;
    return !mSource || mSourceCount == 0;
}
