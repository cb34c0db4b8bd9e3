/*
 * Ties a hud above a production station to the station's producing state, in a friend's scene
 * only. Init builds the hud and subscribes; OnDestroy ends both the record and the hud.
 */
#include "entity/build/Produce.h"

#include "entity/IEntityView.h"
#include "game/ProduceVO.h"
#include "scene/SceneUtil.h"
#include "ui/gameplay/UIProduceHud.h"

void Produce::Init(std::shared_ptr<IEntityVO> dataVO) {
    Furniture::Init(std::move(dataVO));
    // Elsewhere m_Hud and m_Produce stay null, and OnDestroy then takes the record from data().
    if (!SceneUtil::CurrentIsFriend()) return;
    m_Hud = UIWidget::Create<UIProduceHud>(UIProduceHud::kPath);
    if (IEntityView* shown = view()) m_Hud->setTarget(shown->transform());
    m_Hud->uuid = uuid();
    m_Produce = std::dynamic_pointer_cast<ProduceVO>(data());
    // Without a record or state the hud exists but follows nothing.
    if (!m_Produce || !m_Produce->state()) return;
    m_Produce->state()->onProduce.Add([this](bool producing) { OnProduce(producing); });
    // Applies the current state at once instead of waiting for the first event.
    OnProduce(m_Produce->state()->isProducing());
}

void Produce::OnProduce(bool value) {
    if (!m_Hud) return;
    if (value) {
        m_Hud->Show();
    } else {
        m_Hud->Hide();
    }
}

void Produce::OnDestroy() {
    Furniture::OnDestroy();
    // The station's record goes with its entity in every scene, so its one-second clock ends too.
    const auto station = m_Produce ? m_Produce : std::dynamic_pointer_cast<ProduceVO>(data());
    if (station) station->Destroy();
    m_Produce = nullptr;
    if (m_Hud) m_Hud->Destroy();
    m_Hud = nullptr;
}
