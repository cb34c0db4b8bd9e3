/*
 * Looks up a list cell's graphics and toggle by path when the component awakes, leaving the list's
 * owner to fill them.
 */
#include "ui/gameplay/UIBuildingItem.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {
template <class T>
engine::Ref<T> Child(engine::Transform& root, std::string_view path) {
    engine::Transform* t = root.Find(path);
    // A missing child or component gives an empty reference, so users must check get().
    return engine::Ref<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}
}  // namespace

void UIBuildingItem::Awake() {
    icon = Child<engine::ui::Image>(transform(), "icon");
    material = Child<engine::ui::Image>(transform(), "material");
    text = Child<engine::ui::Text>(transform(), "material/number");
    toggle = Child<SmartToggle>(transform(), "toggle");
}
