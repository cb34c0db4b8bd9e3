/*
 * Switches an icon and its "down" child on and off. Enable and Disable both hide the child, so a
 * press cut short leaves no pressed look behind; Down and Up touch the child alone.
 */
#include "ui/gameplay/InteractIconState.h"

#include "ui/framework/LayoutPart.h"

using layout_part::SetShown;

InteractIconState::InteractIconState(engine::Transform* icon) {
    if (!icon) return;
    m_Icon = engine::Ref<engine::GameObject>(&icon->gameObject());
    if (engine::Transform* down = icon->Find("down"))
        m_DownIcon = engine::Ref<engine::GameObject>(&down->gameObject());
}

void InteractIconState::Enable() {
    SetShown(m_Icon, true);
    SetShown(m_DownIcon, false);
}

void InteractIconState::Disable() {
    SetShown(m_Icon, false);
    SetShown(m_DownIcon, false);
}

void InteractIconState::Down() {
    SetShown(m_DownIcon, true);
}

void InteractIconState::Up() {
    SetShown(m_DownIcon, false);
}
