/*
 * Checks on each update whether the object has left the camera's view and broadcasts only the
 * changes.
 */
#include "scene/WorldObjectViewListener.h"

#include "engine/Transform.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"

bool WorldObjectViewListener::IsVisible() const {
    const engine::Camera* cam = camera.get();
    if (!cam) return false;
    const glm::vec3 viewport = cam->WorldToViewportPoint(transform().position());
    const bool inside = viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
    return !inside;
}

void WorldObjectViewListener::Update() {
    const bool off = IsVisible();
    // The flag starts at false, so an object that begins on screen sends nothing, while one that
    // begins outside reports on its first update.
    if (off == m_Visible) return;
    m_Visible = off;
    BroadcastEvent::Dispatch(EventConst::WORLD_OBJECT_IN_VIEW,
                             Args{off, id, Arg::Object(engine::Ref<engine::Transform>(&transform()))});
}
