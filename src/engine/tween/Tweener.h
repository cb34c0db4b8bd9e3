#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

// Moves one value from where it stands when the tween first runs to `endValue` (or by it, when relative),
// through a getter and a setter.
template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {}

    Tweener& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    // Starts from `value` instead of where the value stands.
    Tweener& From(T value) {
        from_ = value;
        hasFrom_ = true;
        return *this;
    }
    const T& startValue() const { return startValue_; }
    const T& endValue() const { return endValue_; }

protected:
    bool Startup() override {
        startValue_ = hasFrom_ ? from_ : getter_();
        if (relative_) endValue_ = startValue_ + endValue_;
        return true;
    }
    bool Apply(float eased) override {
        setter_(startValue_ + (endValue_ - startValue_) * eased);
        return true;
    }

private:
    Getter getter_;
    Setter setter_;
    T startValue_{};
    T endValue_;
    T from_{};
    bool hasFrom_ = false;
    bool relative_ = false;
};

}  // namespace engine
