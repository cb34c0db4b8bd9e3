/*
 * Answers whether a picked object belongs to the structure's model, giving false while there is no
 * model.
 */
#include "entity/build/StructureView.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

bool StructureView::Contains(const engine::GameObject& target) const {
    const engine::GameObject* model = instance();
    if (!model) return false;
    return &target == model || target.transform().IsChildOf(model->transform());
}
