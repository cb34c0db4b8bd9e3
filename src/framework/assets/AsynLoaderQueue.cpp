/*
 * Schedules loaders: AddLoader lines one up, CheckNextLoader moves the front one into the running
 * map and starts it, RemoveLoader takes it out everywhere. Park frees the running place but leaves
 * the loader findable through GetLoader, and Resume lines it up at the front for another Load.
 */
#include "framework/assets/AsynLoaderQueue.h"

#include <algorithm>

#include "framework/assets/AssetLoader.h"

namespace {
template <class Map>
void EraseIfSame(Map& map, const std::string& path, const AssetLoader* loader) {
    // Two loaders may share a path while the map holds one of them; removing the other must leave
    // that entry alone.
    if (auto it = map.find(path); it != map.end() && it->second.get() == loader) map.erase(it);
}
}  // namespace

std::shared_ptr<AssetLoader> AsynLoaderQueue::GetLoader(const std::string& path) const {
    const auto it = mAllMap.find(path);
    return it == mAllMap.end() ? nullptr : it->second;
}

void AsynLoaderQueue::AddLoader(const std::shared_ptr<AssetLoader>& loader) {
    mWaitQueue.push_back(loader);
    mAllMap.emplace(loader->path,
                    loader);  // an unfinished loader of the same path keeps its place in the map
}

void AsynLoaderQueue::CheckNextLoader() {
    if (mCurrentMap.size() >= ActiveCount || mWaitQueue.empty()) return;
    auto loader = mWaitQueue.front();
    mWaitQueue.pop_front();
    if (mCurrentMap.count(loader->path)) {
        // Same path already running (a remote and an asset loader of one name): run after it.
        mWaitQueue.push_back(loader);
        return;
    }
    // Entered before Load, so a loader that finishes or parks inside Load finds its entry to
    // remove.
    mCurrentMap.emplace(loader->path, loader);
    loader->Load();
}

void AsynLoaderQueue::RemoveLoader(const std::shared_ptr<AssetLoader>& loader) {
    EraseIfSame(mAllMap, loader->path, loader.get());
    EraseIfSame(mCurrentMap, loader->path, loader.get());
    mWaitQueue.erase(std::remove(mWaitQueue.begin(), mWaitQueue.end(), loader), mWaitQueue.end());
}

void AsynLoaderQueue::Park(const AssetLoader& loader) {
    EraseIfSame(mCurrentMap, loader.path, &loader);
}

void AsynLoaderQueue::Resume(const std::shared_ptr<AssetLoader>& loader) {
    mWaitQueue.push_front(loader);
}

void AsynLoaderQueue::Clear() {
    mAllMap.clear();
    mCurrentMap.clear();
    mWaitQueue.clear();
}
