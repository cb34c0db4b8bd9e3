/*
 * Drives a hand-written enumerator from a coroutine, suspending after each step until its
 * instruction stops waiting.
 */
#include "engine/Enumerator.h"

namespace engine {

Routine Iterate(std::shared_ptr<IEnumerator> enumerator) {
    struct DisposeOnExit {
        IEnumerator& enumerator;
        bool finished = false;
        ~DisposeOnExit() {
            if (!finished) enumerator.Dispose();
        }
    } guard{*enumerator};
    while (enumerator->MoveNext()) {
        const std::shared_ptr<YieldInstruction> current = enumerator->Current();
        if (!current) {
            co_await NextFrame{};
            continue;
        }
        // A named awaiter: GCC 12 destroys a temporary one with captures twice.
        const WaitUntil over{[current] { return !current->keepWaiting(); }};
        co_await over;
    }
    // Set only once MoveNext returns false; a coroutine destroyed while suspended leaves it false,
    // so the guard disposes the enumerator.
    guard.finished = true;
}

}  // namespace engine
