#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "entity/ICollect.h"
#include "entity/Locator.h"

namespace engine {
class Animator;
}
class Timer;

// A tree, rock or box in the scene: visitable from its Init until it is used up, with a hit effect of its
// kind on each collect swing and the exhaustion animation of its model.
class Resource : public Locator, public ICollect {
public:
    using Locator::Locator;
    ~Resource() override;

    // Places the view, turns it to the record's free angle, makes it interactive and marks it on the minimap.
    void Init(std::shared_ptr<IEntityVO> data) override;
    // The row's circle when positive, else the record's volume.
    float visitEffectRange() const override;
    // The hit effect, one tick later; nothing for a kind without one.
    void DoCollectOnce();
    // A fresh pooled effect raised over the root, sized to the ring.
    void AddCollectVisitEffect(const std::string& path);
    // The model's "die" state at once, when the model has an animator.
    void PlayDieAnim();
    void OnCollect(IEntity*) override {}
    // The pending hit effect goes with it.
    void Destroy() override;

    // Null for boxes and the other kinds without a hit effect.
    const std::string& collectEffect() const { return m_collectEffect; }

private:
    engine::Ref<engine::Animator> m_Animator;
    std::string m_AnimPath;
    std::string m_collectEffect;
    std::shared_ptr<Timer> m_TimerStart;
};
