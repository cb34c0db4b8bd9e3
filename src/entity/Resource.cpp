/*
 * Sets up a collectable object and plays its effects. Init needs the record as a ResourceVO and
 * picks the hit effect from the row's type; DoCollectOnce later plays it through a timer, and
 * PlayDieAnim uses the animator found at Init. The timer's callback captures the resource, so both
 * Destroy and the destructor end the timer.
 */
#include "entity/Resource.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "framework/Debugger.h"
#include "framework/Timer.h"
#include "scene/MiniMapManager.h"
#include "scene/ParticleEffect.h"
#include "scene/ResourceVO.h"

namespace {
constexpr const char* kMiningEffect = "data/effect/fx_p_mining_01.effect";
constexpr const char* kLumberingEffect = "data/effect/fx_p_lumbering_01.effect";
}  // namespace

Resource::~Resource() {
    if (m_TimerStart) m_TimerStart->Destroy();
}

void Resource::Init(std::shared_ptr<IEntityVO> data) {
    Locator::Init(std::move(data));
    const auto record = std::dynamic_pointer_cast<ResourceVO>(m_Data);
    if (!record) {
        Debugger::LogErrorFormat("Resource {0}: its record is not a resource", id());
        return;
    }
    engine::Transform* root = view() ? view()->transform() : nullptr;
    if (root) {
        m_Animator =
            engine::Ref<engine::Animator>(root->gameObject().GetComponentInChildren<engine::Animator>(true));
        // The state name is set only when an animator exists, and PlayDieAnim tests for the same
        // animator before using it.
        if (m_Animator.get()) m_AnimPath = "die";
        // Must follow Locator::Init, since it replaces the facing set there with the record's free
        // angle.
        if (record->proto()) root->setLocalEulerAngles({0.0f, record->proto()->angle(), 0.0f});
    }
    setInteractive(true);
    MiniMapManager::Instance().GenerateMiniMapIcon(m_Data, root);
    const std::string type = record->config() ? record->config()->type : std::string();
    // Other types leave the effect path empty, which DoCollectOnce takes as nothing to show.
    if (type == "bourock")
        m_collectEffect = kMiningEffect;
    else if (type == "tree")
        m_collectEffect = kLumberingEffect;
}

float Resource::visitEffectRange() const {
    const auto record = std::dynamic_pointer_cast<ResourceVO>(m_Data);
    // A circle of 2.5 gives 2.5; a circle of 0 or a missing row falls back to the Locator's range.
    if (record && record->config() && record->config()->circle > 0.0f) return record->config()->circle;
    return Locator::visitEffectRange();
}

void Resource::DoCollectOnce() {
    if (m_collectEffect.empty()) return;
    // One timer serves every hit: a hit in the same tick as another shows one effect.
    if (!m_TimerStart) {
        m_TimerStart = Timer::Create(0, [this](const Arg&) {
            // Skipped once the resource has no view any more.
            if (view()) AddCollectVisitEffect(m_collectEffect);
        });
    }
    // Resetting before each start lets the single timer serve again after it has fired.
    m_TimerStart->Reset(0);
    m_TimerStart->Start();
}

void Resource::AddCollectVisitEffect(const std::string& path) {
    ParticleEffect* effect = ParticleEffect::Create(path, 1);
    if (!effect) return;
    PlaceEffect(*effect, 0.6f);
    effect->Play();
}

void Resource::PlayDieAnim() {
    if (engine::Animator* animator = m_Animator.get()) animator->Play(m_AnimPath, 0, 0.0f);
}

void Resource::Destroy() {
    if (m_TimerStart) m_TimerStart->Destroy();
    // Cleared so that the destructor does not destroy the timer a second time.
    m_TimerStart = nullptr;
    Locator::Destroy();
}
