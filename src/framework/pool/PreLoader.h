#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The queue of preload requests: entry i of each list belongs to the same request.
class PreLoader {
public:
    // Ignores a path that is already queued.
    void AddParam(const std::string& path, int size, uint32_t level, uint32_t count);
    // Takes the oldest request; false (and "" / 1 / 0 / 1) when none is queued.
    bool GetParam(std::string& path, int& size, uint32_t& level, uint32_t& count);
    bool empty() const { return mPaths.empty(); }
    void clear();

private:
    std::vector<std::string> mPaths;
    std::vector<int> mSize;
    std::vector<uint32_t> mLevel;
    std::vector<uint32_t> mCount;
};
