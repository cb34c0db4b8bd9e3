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
    ParticleEffect* ring = m_VisitEffect.get();
    if (!ring) return;
    ring->gameObject().SetActive(true);
    ring->SetParent(view() ? view()->transform() : nullptr);
    const float range = visitEffectRange();
    ring->transform().setLocalScale({range, 1.0f, range});
    ring->transform().setLocalPosition({0.0f, 0.1f, 0.0f});
}

void Container::RemoveVisitEffect() {
    ParticleEffect* ring = m_VisitEffect.get();
    m_VisitEffect = engine::Ref<ParticleEffect>();
    ParticleEffect::Destroy(ring);
}
