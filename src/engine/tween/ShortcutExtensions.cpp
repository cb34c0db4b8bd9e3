/*
 * Builds ready-made tweens that move, turn, scale or anchor a transform. Value tweens go through
 * Of, which wraps a read and a write function around a reference to the object and hands them to
 * DOTween::To; rotation and path tweens have classes of their own and go through Started. Both
 * routes end in DOTween::Add, so a returned tween is already in the frame's list and the caller
 * need not add it.
 */
#include "engine/tween/ShortcutExtensions.h"

#include "engine/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A tween of one part of a transform's value: `read` takes it from the transform, `write` puts it back.
template <class T, class Owner, class Read, class Write>
std::shared_ptr<Tweener<T>> Of(Owner& owner, T endValue, float duration, Read read, Write write) {
    // The lambdas capture a Ref and not the plain reference, because the tween can outlive the
    // object; each call looks the object up again and checks for null.
    Ref<Owner> ref(&owner);
    auto tween = DOTween::To<T>(
        [ref, read]() -> T {
            Owner* o = ref.get();
            // With the owner gone there is nothing to read, so a T{} stands in; the setter below
            // then writes nothing.
            return o ? read(*o) : T{};
        },
        [ref, write](const T& v) {
            if (Owner* o = ref.get()) write(*o, v);
        },
        endValue, duration);
    // The getter and setter hide the object from the tween, so it is named here; DOTween::Kill and
    // IsTweening find tweens by this target.
    tween->SetTarget(&owner);
    return tween;
}

// Axis is 0, 1 or 2 for x, y or z, fixed at compile time, which lets the lambdas use it without
// capturing anything.
template <int Axis>
std::shared_ptr<Tweener<float>> LocalMoveAxis(Transform& t, float endValue, float duration) {
    return Of<float>(
        t, endValue, duration, [](Transform& o) { return o.localPosition()[Axis]; },
        [](Transform& o, float v) {
            // The position is read afresh on each write and only one component replaced, so tweens
            // on different axes can run together. At (1, 2, 3), writing 5 to axis 1 gives (1, 5,
            // 3).
            glm::vec3 p = o.localPosition();
            p[Axis] = v;
            o.setLocalPosition(p);
        });
}

template <int Axis>
std::shared_ptr<Tweener<float>> ScaleAxis(Transform& t, float endValue, float duration) {
    return Of<float>(
        t, endValue, duration, [](Transform& o) { return o.localScale()[Axis]; },
        [](Transform& o, float v) {
            // As with the position, the other two components keep whatever they hold at this
            // moment, not what they held when the tween began.
            glm::vec3 s = o.localScale();
            s[Axis] = v;
            o.setLocalScale(s);
        });
}

// Made here and started by the frame like the rest.
template <class T, class... Args>
std::shared_ptr<T> Started(Args&&... args) {
    // No SetTarget call is needed as in Of: the rotation and path tweens set their target in their
    // constructors.
    auto tween = std::make_shared<T>(std::forward<Args>(args)...);
    DOTween::Add(tween);
    return tween;
}

// An anchored position is a glm::vec2, so Axis must be 0 or 1 here.
template <int Axis>
std::shared_ptr<Tweener<float>> AnchorAxis(ui::RectTransform& t, float endValue, float duration) {
    return Of<float>(
        t, endValue, duration, [](ui::RectTransform& o) { return o.anchoredPosition()[Axis]; },
        [](ui::RectTransform& o, float v) {
            glm::vec2 p = o.anchoredPosition();
            p[Axis] = v;
            o.setAnchoredPosition(p);
        });
}
}  // namespace

// Reads and writes the world position, so endValue is a world point; DOLocalMove takes one
// relative to the parent.
std::shared_ptr<Tweener<glm::vec3>> ShortcutExtensions::DOMove(Transform& t, glm::vec3 endValue,
                                                               float duration) {
    return Of<glm::vec3>(
        t, endValue, duration, [](Transform& o) { return o.position(); },
        [](Transform& o, const glm::vec3& v) { o.setPosition(v); });
}

std::shared_ptr<Tweener<glm::vec3>> ShortcutExtensions::DOLocalMove(Transform& t, glm::vec3 endValue,
                                                                    float duration) {
    return Of<glm::vec3>(
        t, endValue, duration, [](Transform& o) { return o.localPosition(); },
        [](Transform& o, const glm::vec3& v) { o.setLocalPosition(v); });
}

std::shared_ptr<Tweener<float>> ShortcutExtensions::DOLocalMoveX(Transform& t, float endValue,
                                                                 float duration) {
    return LocalMoveAxis<0>(t, endValue, duration);
}
std::shared_ptr<Tweener<float>> ShortcutExtensions::DOLocalMoveY(Transform& t, float endValue,
                                                                 float duration) {
    return LocalMoveAxis<1>(t, endValue, duration);
}
std::shared_ptr<Tweener<float>> ShortcutExtensions::DOLocalMoveZ(Transform& t, float endValue,
                                                                 float duration) {
    return LocalMoveAxis<2>(t, endValue, duration);
}

std::shared_ptr<RotateTweener> ShortcutExtensions::DORotate(Transform& t, glm::vec3 endValue, float duration,
                                                            RotateMode mode) {
    // The last argument selects the space: false for the world rotation, true for the local one.
    // The path tweens below use the same flag for position.
    return Started<RotateTweener>(t, endValue, duration, mode, false);
}
std::shared_ptr<RotateTweener> ShortcutExtensions::DOLocalRotate(Transform& t, glm::vec3 endValue,
                                                                 float duration, RotateMode mode) {
    return Started<RotateTweener>(t, endValue, duration, mode, true);
}

std::shared_ptr<Tweener<glm::vec3>> ShortcutExtensions::DOScale(Transform& t, glm::vec3 endValue,
                                                                float duration) {
    return Of<glm::vec3>(
        t, endValue, duration, [](Transform& o) { return o.localScale(); },
        [](Transform& o, const glm::vec3& v) { o.setLocalScale(v); });
}
std::shared_ptr<Tweener<glm::vec3>> ShortcutExtensions::DOScale(Transform& t, float endValue,
                                                                float duration) {
    // One number scales all axes alike, and it is the scale to reach, not a factor: with 2, an
    // object at scale 3 shrinks to (2, 2, 2).
    return DOScale(t, glm::vec3(endValue), duration);
}
std::shared_ptr<Tweener<float>> ShortcutExtensions::DOScaleX(Transform& t, float endValue, float duration) {
    return ScaleAxis<0>(t, endValue, duration);
}
std::shared_ptr<Tweener<float>> ShortcutExtensions::DOScaleY(Transform& t, float endValue, float duration) {
    return ScaleAxis<1>(t, endValue, duration);
}
std::shared_ptr<Tweener<float>> ShortcutExtensions::DOScaleZ(Transform& t, float endValue, float duration) {
    return ScaleAxis<2>(t, endValue, duration);
}

std::shared_ptr<PathTweener> ShortcutExtensions::DOPath(Transform& t, std::vector<glm::vec3> path,
                                                        float duration, PathType type) {
    // The path lists only the points to reach, as the tween adds the transform's position in front
    // when it starts. An empty path therefore leaves a single point, and the transform stays
    // there.
    return Started<PathTweener>(t, std::move(path), duration, type, false);
}
std::shared_ptr<PathTweener> ShortcutExtensions::DOLocalPath(Transform& t, std::vector<glm::vec3> path,
                                                             float duration, PathType type) {
    return Started<PathTweener>(t, std::move(path), duration, type, true);
}

std::shared_ptr<Tweener<glm::vec2>> ShortcutExtensions::DOAnchorPos(ui::RectTransform& t, glm::vec2 endValue,
                                                                    float duration) {
    // Moves both components in one tween, so running it alongside DOAnchorPosX or DOAnchorPosY on
    // the same object makes them overwrite each other, and the later one in the frame's list wins.
    return Of<glm::vec2>(
        t, endValue, duration, [](ui::RectTransform& o) { return o.anchoredPosition(); },
        [](ui::RectTransform& o, const glm::vec2& v) { o.setAnchoredPosition(v); });
}
std::shared_ptr<Tweener<float>> ShortcutExtensions::DOAnchorPosX(ui::RectTransform& t, float endValue,
                                                                 float duration) {
    return AnchorAxis<0>(t, endValue, duration);
}
std::shared_ptr<Tweener<float>> ShortcutExtensions::DOAnchorPosY(ui::RectTransform& t, float endValue,
                                                                 float duration) {
    return AnchorAxis<1>(t, endValue, duration);
}

}  // namespace engine
