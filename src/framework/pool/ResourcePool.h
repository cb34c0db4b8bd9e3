#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "framework/pool/IResourcePool.h"
#include "framework/pool/IdentitySet.h"
#include "framework/pool/RingQueue.h"

class AssetInfo;

// The idle instances of one loaded asset. Scene objects are instantiated from the asset, parked under the
// pool container when they come back and handed out again; an asset that is not a scene object (a clip) is
// handed out itself to every request, counting its users. Asynchronous requests are answered in request
// order, each with the object meant for it; answers that are ready wait their turn and go out one per frame.
class ResourcePool final : public IResourcePool, public std::enable_shared_from_this<ResourcePool> {
public:
    static constexpr float DefaultLifeTime = 180.0f;
    using LoadCompleted = std::function<void(ResourcePool&, const PoolObject&)>;

    ResourcePool(std::string path, std::string assetName, int size, uint32_t level);

    // The path alone for the bundle's main asset, else path + "::" + asset name.
    static std::string GetID(const std::string& path, const std::string& assetName);

    PoolObject GetObject(const std::string& key, const glm::vec3& position,
                         const glm::quat& rotation) override;
    PoolObject GetObject(Callback callback, const glm::vec3& position, const glm::quat& rotation) override;

    // Hands out at most one answer that is ready and whose turn it is.
    void Update() override;
    void Recycle(const PoolObject& target) override;
    void Clear() override;
    void Dispose() override;
    void SetSize(int size) override { mSize = size; }
    int size() const { return mSize; }
    void SetLevel(uint32_t level) override;
    void SetLifeTime(float seconds) override { mLifeTime = seconds; }
    float lifeTime() const { return mLifeTime; }
    float time() const override { return mTime; }
    uint32_t level() const override { return mLevel; }
    bool IsClearable() const override;
    bool IsDisposeable() const override;
    bool isUnused() const override;
    const std::string& id() const override { return mId; }

    const std::string& path() const { return mPath; }
    const std::string& assetName() const { return mAssetName; }
    // The loaded asset when it is not a scene object.
    const PoolObject& source() const { return mSource; }
    bool isSceneObjectPool() const { return mType == Kind::SceneObject; }
    size_t storeCount() const { return stack.size(); }
    size_t waitingCount() const { return mRequests.size(); }

    // Raised for every object the pool delivers (PoolManager records it).
    LoadCompleted AsynLoadCompleted;

private:
    enum class Kind { None, SceneObject, Other };
    // An asynchronous request: its callback and, once ready, the object meant for it.
    struct Request {
        uint64_t ticket = 0;
        Callback callback;
        PoolObject target;
        bool ready = false;
    };

    PoolObject TakeFromStore();
    void StartAsyncLoad(const glm::vec3& position, const glm::quat& rotation);
    PoolObject LoadSync(const glm::vec3& position, const glm::quat& rotation);
    PoolObject TakeLoaded(const std::shared_ptr<AssetInfo>& info, const glm::vec3& position,
                          const glm::quat& rotation) const;
    void OnLoaded(uint64_t ticket, const std::shared_ptr<AssetInfo>& info, const glm::vec3& position,
                  const glm::quat& rotation);
    void OnLoadFailed(uint64_t ticket);
    // Counts, records and remembers a delivered object, then answers the request (if any) with it.
    void OnLoadComplete(const PoolObject& result, const Callback& callback);
    void SaveState(const PoolObject& target);
    void Reset(engine::GameObject& target, bool isDestroy) const;
    bool IdleLongEnough() const;
    std::deque<Request>::iterator FindRequest(uint64_t ticket);

    std::string mPath;
    std::string mAssetName;
    PoolObject mSource;
    int mSourceCount = 0;
    std::string mId;
    Kind mType = Kind::None;
    int mSize;
    float mTime = 0.0f;
    float mLifeTime;
    uint32_t mLevel;
    int mLayer = 0;
    RingQueue<PoolObject> stack;
    IdentitySet mStored;
    std::deque<Request> mRequests;
    uint64_t mNextTicket = 0;
};
