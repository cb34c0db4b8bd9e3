#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

class AssetLoader;

// Loaders waiting and running. At most ActiveCount run at once; a loader that waits for its dependencies
// gives its place up meanwhile and comes back first in line. Every removal goes by the loader's identity.
class AsynLoaderQueue {
public:
    static constexpr std::uint32_t ActiveCount = 3;

    std::shared_ptr<AssetLoader> GetLoader(const std::string& path) const;
    void AddLoader(const std::shared_ptr<AssetLoader>& loader);
    // Starts the first waiting loader when a place is free.
    void CheckNextLoader();
    void RemoveLoader(const std::shared_ptr<AssetLoader>& loader);
    // A running loader now waits for its dependencies: its place is free.
    void Park(const AssetLoader& loader);
    // A parked loader whose dependencies answered: first in line.
    void Resume(const std::shared_ptr<AssetLoader>& loader);
    void Clear();

    std::size_t runningCount() const { return mCurrentMap.size(); }
    std::size_t waitingCount() const { return mWaitQueue.size(); }
    std::size_t unfinishedCount() const { return mAllMap.size(); }

private:
    std::map<std::string, std::shared_ptr<AssetLoader>> mAllMap;
    std::map<std::string, std::shared_ptr<AssetLoader>> mCurrentMap;
    std::deque<std::shared_ptr<AssetLoader>> mWaitQueue;
};
