#pragma once

#include <glm/glm.hpp>
#include <memory>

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

    static std::shared_ptr<Tweener<glm::vec3>> DOMove(Transform& t, glm::vec3 endValue, float duration);
    static std::shared_ptr<Tweener<glm::vec3>> DOLocalMove(Transform& t, glm::vec3 endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOLocalMoveZ(Transform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<glm::vec2>> DOAnchorPos(ui::RectTransform& t, glm::vec2 endValue,
                                                           float duration);
    static std::shared_ptr<Tweener<float>> DOAnchorPosX(ui::RectTransform& t, float endValue, float duration);
    static std::shared_ptr<Tweener<float>> DOAnchorPosY(ui::RectTransform& t, float endValue, float duration);
};

}  // namespace engine
