#include "engine/ui/Graphic.h"

#include "engine/Changes.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
    static const std::shared_ptr<Material> material = [] {
        return std::make_shared<Material>("ui-default", "ui-default");
    }();
    return material;
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const Canvas* c = EnabledCanvasOn(t->gameObject())) return const_cast<Canvas*>(c);
    return nullptr;
}

void Graphic::setRaycastTarget(bool v) {
    if (raycastTarget_ == v) return;
    raycastTarget_ = v;
    Changes::Changed();
    MarkCanvasesAbove();
}

RectTransform* Graphic::rectTransform() const {
    return KindCast<RectTransform>(&transform());
}

bool Graphic::Raycast(glm::vec2 screen, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled()) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, eventCamera)) return false;
    return CanvasGroup::AllowsRaycasts(transform());
}

}  // namespace engine::ui
