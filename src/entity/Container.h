#pragma once

#include <string>

#include "entity/Entity.h"
#include "entity/IVisit.h"

// An entity the player can visit. The visit ring is only remembered as shown or not: its effect comes
// with the effects.
class Container : public Entity, public IVisit {
public:
    explicit Container(std::shared_ptr<IEntityVO> data = nullptr);

    bool interactive() const override { return m_Interactive; }
    void setInteractive(bool value) override { m_Interactive = value; }
    float visitEffectRange() const override { return 1.0f; }
    std::string visitEffect() const override { return "data/effect/fx_p_get_goods_01.effect"; }
    void OnVisitEnter(IEntity*) override { AddVisitEffect(); }
    void OnVisitExit(IEntity*) override { RemoveVisitEffect(); }
    void AddVisitEffect() override { m_VisitEffectShown = true; }
    void RemoveVisitEffect() override { m_VisitEffectShown = false; }
    void ResetVisitEffect() override {
        RemoveVisitEffect();
        AddVisitEffect();
    }
    bool visitEffectShown() const { return m_VisitEffectShown; }

protected:
    Container(std::shared_ptr<IEntityVO> data, const char* viewName);
    // For a kind with a view class of its own, made with the next view id.
    using ViewMaker = std::unique_ptr<IEntityView> (*)(int viewId);
    Container(std::shared_ptr<IEntityVO> data, ViewMaker makeView);
    void OnDestroy() override { RemoveVisitEffect(); }

private:
    bool m_Interactive = false;
    bool m_VisitEffectShown = false;
};
