/*
 * Shows and removes the ring that marks a visited entity. The ring comes from a pool and may
 * return there by itself, so the held reference is checked before each reuse.
 */
#include "entity/Container.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entity/ContainerView.h"
#include "scene/ParticleEffect.h"

void Container::CreateView() {
    SetView(std::make_unique<ContainerView>(id()));
}

void Container::AddVisitEffect() {
    // A ring that went back to its pool by itself is no longer ours.
    if (m_VisitEffect.get() && m_VisitEffect->returned()) m_VisitEffect = engine::Ref<ParticleEffect>();
    if (!m_VisitEffect.get())
        m_VisitEffect = engine::Ref<ParticleEffect>(ParticleEffect::Create(visitEffect(), 1));
    if (ParticleEffect* ring = m_VisitEffect.get()) PlaceEffect(*ring, 0.1f);
}

void Container::PlaceEffect(ParticleEffect& effect, float height) const {
    effect.gameObject().SetActive(true);
    // Parented before the scale and position are set, as both are local to the parent. Only x and
    // z are scaled, so a range of 2 widens the ring without raising it.
    effect.SetParent(view() ? view()->transform() : nullptr);
    const float range = visitEffectRange();
    effect.transform().setLocalScale({range, 1.0f, range});
    effect.transform().setLocalPosition({0.0f, height, 0.0f});
}

void Container::RemoveVisitEffect() {
    // The pointer is taken first because clearing the reference loses it.
    ParticleEffect* ring = m_VisitEffect.get();
    m_VisitEffect = engine::Ref<ParticleEffect>();
    ParticleEffect::Destroy(ring);
}
