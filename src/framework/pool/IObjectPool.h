#pragma once

#include <memory>

#include "framework/pool/IPool.h"
#include "framework/pool/IPoolObjective.h"

// A pool of plain objects of one type.
class IObjectPool : public IPool {
public:
    virtual std::shared_ptr<IPoolObjective> GetObject() = 0;
};
