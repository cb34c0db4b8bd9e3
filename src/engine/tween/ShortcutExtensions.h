/*
 * Factories for tweens that move, turn or scale a transform, lead it along a path, or shift a UI
 * rect's anchored position. Nothing is stored here: each call hands back the concrete tween, which
 * the caller can still configure before its first run. In a chain, From and SetRelative have to
 * come before SetEase, SetDelay and the other settings of Tween, because those return the base
 * type.
 */
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/tween/PathTweener.h"
#include "engine/tween/RotateTweener.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;
namespace ui {
class RectTransform;
}

// Tweens of transforms, each targeting the transform it moves (so DOTween::Kill(transform) ends them, and
// destroying the object ends them quietly).
class ShortcutExtensions {
public:
    ShortcutExtensions() = delete;

    // The start value is read when the tween first runs, after its delay, unless From set one. A
    // zero or negative duration puts the value at its end on that first run.
    static std::shared_ptr<Tweener<glm::vec3>> DOMove(Transform& t, glm::vec3 endValue, float duration);
    static std::shared_ptr<Tweener<glm::vec3>> DOLocalMove(Transform& t, glm::vec3 endValue, float duration);
    // From, SetRelative and endValue() work on a single float here, not on a vector.
    static std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOLocalMoveZ(Transform& t, float endValue, float duration);
    // Euler angles in degrees.
    static std::shared_ptr<RotateTweener> DORotate(Transform& t, glm::vec3 endValue, float duration,
                                                   RotateMode mode = RotateMode::Fast);
    static std::shared_ptr<RotateTweener> DOLocalRotate(Transform& t, glm::vec3 endValue, float duration,
                                                        RotateMode mode = RotateMode::Fast);
    static std::shared_ptr<Tweener<glm::vec3>> DOScale(Transform& t, glm::vec3 endValue, float duration);
    // Still a vec3 tween although one number is given, so From takes three components.
    static std::shared_ptr<Tweener<glm::vec3>> DOScale(Transform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOScaleX(Transform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOScaleY(Transform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOScaleZ(Transform& t, float endValue, float duration);
    // From where it stands through `path`.
    static std::shared_ptr<PathTweener> DOPath(Transform& t, std::vector<glm::vec3> path, float duration,
                                               PathType type = PathType::Linear);
    // `path` is taken by value, so later changes to the caller's vector don't reach the tween.
    static std::shared_ptr<PathTweener> DOLocalPath(Transform& t, std::vector<glm::vec3> path, float duration,
                                                    PathType type = PathType::Linear);
    static std::shared_ptr<Tweener<glm::vec2>> DOAnchorPos(ui::RectTransform& t, glm::vec2 endValue,
                                                           float duration);
    static std::shared_ptr<Tweener<float>> DOAnchorPosX(ui::RectTransform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOAnchorPosY(ui::RectTransform& t, float endValue, float duration);
};

}  // namespace engine
