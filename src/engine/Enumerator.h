#pragma once

#include <memory>

#include "engine/Routine.h"

namespace engine {

// What a step of an enumerator waits for: the runner resumes it on the first later frame on which
// keepWaiting is false.
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
    virtual bool keepWaiting() const = 0;
};

// A hand-written resumable routine: each MoveNext runs one step and says whether there is another; Current is
// what that step waits for (null: the next frame). Dispose ends it early.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual std::shared_ptr<YieldInstruction> Current() const = 0;
    virtual void Dispose() = 0;
};

// Steps an enumerator as a routine: the first step runs when the routine starts, each later one on the first
// frame its wait is over. A routine stopped early (its component gone) disposes the enumerator.
Routine Iterate(std::shared_ptr<IEnumerator> enumerator);

}  // namespace engine
