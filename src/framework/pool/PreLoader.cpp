/*
 * Keeps preload requests in four parallel lists, adding at the back and taking from the front, so
 * requests leave in the order they came and all four lists have to change together.
 */
#include "framework/pool/PreLoader.h"

#include <algorithm>

void PreLoader::AddParam(const std::string& path, int size, uint32_t level, uint32_t count) {
    // A repeated path keeps the values of its first request; once GetParam has taken it, the path
    // can be queued again.
    if (std::find(mPaths.begin(), mPaths.end(), path) != mPaths.end()) return;
    mPaths.push_back(path);
    mSize.push_back(size);
    mLevel.push_back(level);
    mCount.push_back(count);
}

bool PreLoader::GetParam(std::string& path, int& size, uint32_t& level, uint32_t& count) {
    path.clear();
    size = 1;
    level = 0;
    count = 1;
    const bool taken = !mPaths.empty();
    if (!mPaths.empty()) {
        path = std::move(mPaths.front());
        mPaths.erase(mPaths.begin());
    }
    if (!mSize.empty()) {
        size = mSize.front();
        mSize.erase(mSize.begin());
    }
    if (!mLevel.empty()) {
        level = mLevel.front();
        mLevel.erase(mLevel.begin());
    }
    if (!mCount.empty()) {
        count = mCount.front();
        mCount.erase(mCount.begin());
    }
    return taken;
}

void PreLoader::clear() {
    mPaths.clear();
    mSize.clear();
    mLevel.clear();
    mCount.clear();
}
