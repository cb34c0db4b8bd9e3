/*
 * Remembers the projector's own clip planes at start, then writes both planes on every update, so
 * a changed tolerance takes effect at the next one.
 */
#include "scene/ShadowProjectorAdvance.h"

#include "engine/GameObject.h"
#include "engine/render/Projector.h"

void ShadowProjectorAdvance::Start() {
    if (!projector.get()) projector = gameObject().GetComponentInChildren<engine::Projector>(true);
    engine::Projector* found = projector.get();
    if (!found) return;
    m_OrigNearClipPlane = found->nearClipPlane;
    m_OrigFarClipPlane = found->farClipPlane;
}

void ShadowProjectorAdvance::Update() {
    engine::Projector* found = projector.get();
    if (!found) return;
    found->nearClipPlane = 0.0f;
    found->farClipPlane = shadowDistanceTolerance;
}
