#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {

// The running tweens, stepped once per frame after Update (Runtime's call) in the order they were made.
class DOTween {
public:
    DOTween() = delete;

    // A tween of any value through a getter and a setter.
    template <class T>
    static std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter getter,
                                          typename Tweener<T>::Setter setter, T endValue, float duration) {
        auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), endValue, duration);
        Add(tween);
        return tween;
    }
    // An empty sequence, stepped from the next frame; fill it before then.
    static std::shared_ptr<engine::Sequence> Sequence();
    // Starts stepping a tween made by a subclass's own factory.
    static void Add(std::shared_ptr<Tween> tween);

    // Kills every tween of the target; how many.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    static int TotalPlayingTweens();

    // Runtime only.
    static void Step();
    static void Reset();
};

}  // namespace engine
