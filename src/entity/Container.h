#pragma once

#include <string>

#include "engine/Ref.h"
#include "entity/Entity.h"
#include "entity/IVisit.h"

class ParticleEffect;

// An entity the player can visit; while visited it shows a ring under its view.
class Container : public Entity, public IVisit {
public:
    explicit Container(std::shared_ptr<IEntityVO> data = nullptr) : Entity(std::move(data)) {}

    bool interactive() const override { return m_Interactive; }
    void setInteractive(bool value) override { m_Interactive = value; }
    float visitEffectRange() const override { return 1.0f; }
    std::string visitEffect() const override { return "data/effect/fx_p_get_goods_01.effect"; }
    void OnVisitEnter(IEntity*) override { AddVisitEffect(); }
    void OnVisitExit(IEntity*) override { RemoveVisitEffect(); }
    // The ring from its pool (kept while shown), sized by visitEffectRange under the view's root.
    void AddVisitEffect() override;
    void RemoveVisitEffect() override;
    void ResetVisitEffect() override {
        RemoveVisitEffect();
        AddVisitEffect();
    }

    // Null while no ring is shown.
    ParticleEffect* visitRing() const { return m_VisitEffect.get(); }

protected:
    void CreateView() override;
    // Active under the view's root, `height` above it, as wide as the ring.
    void PlaceEffect(ParticleEffect& effect, float height) const;
    void OnDestroy() override { RemoveVisitEffect(); }

private:
    bool m_Interactive = false;
    engine::Ref<ParticleEffect> m_VisitEffect;
};
