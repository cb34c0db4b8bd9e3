#pragma once

#include <string>

#include "framework/pool/PoolObject.h"

// The record of one handed-out object: which pool it came from and how often it was counted out.
class ActivePoolInfo {
public:
    PoolObject target;
    std::string id;
    int count = 0;

    void AddCount() { ++count; }
    void ReduceCount() {
        if (count > 0) --count;
    }
    bool IsEmpty() const { return count <= 0; }
    void Dispose() { target = nullptr; }
};
