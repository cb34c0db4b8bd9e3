/*
 * Wraps a pooled effect object so that it plays once and returns itself to the pool. Create hands
 * it out, Play starts its particle systems, and Update calls Destroy once none is playing.
 * m_Returned keeps one use from being recycled twice.
 */
#include "scene/ParticleEffect.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/Debugger.h"
#include "framework/pool/PoolManager.h"

void ParticleEffect::RegisterType() {
    engine::ComponentRegistry::Register(
        "ParticleEffect", [](engine::GameObject& owner, const nlohmann::json&, engine::LayoutContext&) {
            return static_cast<engine::Component*>(&owner.AddComponent<ParticleEffect>());
        });
}

ParticleEffect* ParticleEffect::Create(const std::string& path, int poolCount) {
    const PoolObject pooled = PoolManager::GetResourceObject(path, poolCount);
    engine::GameObject* object = pooled.gameObject();
    if (!object) {
        Debugger::LogError("ParticleEffect: no effect object from " + path);
        return nullptr;
    }
    auto* effect = object->GetComponent<ParticleEffect>();
    if (!effect) effect = &object->AddComponent<ParticleEffect>();
    effect->CollectSystems();
    // A reused effect still carries the flag from its last return; left set, Destroy would do
    // nothing.
    effect->m_Returned = false;
    return effect;
}

void ParticleEffect::Destroy(ParticleEffect* effect) {
    if (effect) effect->Destroy();
}

void ParticleEffect::CollectSystems() {
    // Runs once per component, so reuse from the pool does not add the systems again.
    if (m_Collected) return;
    m_Collected = true;
    for (engine::ParticleSystem* system : gameObject().GetComponents<engine::ParticleSystem>())
        m_Systems.emplace_back(system);
}

void ParticleEffect::Awake() {
    CollectSystems();
    m_Type = PlayType::None;
}

void ParticleEffect::SetParent(engine::Transform* parent) {
    transform().SetParent(parent, false);
    transform().setLocalPosition(glm::vec3(0.0f));
    // Clears position and rotation but leaves the scale alone.
    transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ParticleEffect::Play() {
    CollectSystems();
    m_Type = PlayType::Play;
    for (const auto& system : m_Systems) {
        if (!system.get()) continue;
        // Stopped first, so a system still running is started again.
        system->Stop(true);
        system->Play(true);
    }
}

void ParticleEffect::Stop() {
    // Leaving the Play state also keeps Update from recycling: a stopped effect stays out until
    // Destroy.
    m_Type = PlayType::Stop;
    for (const auto& system : m_Systems)
        if (system.get()) system->Stop(true);
}

void ParticleEffect::Destroy() {
    if (m_Returned) return;
    // Stopped before recycling, so it does not lie in the pool still marked as playing.
    Stop();
    m_Returned = true;
    PoolManager::Recycle(PoolObject(gameObject()));
}

void ParticleEffect::Update() {
    if (m_Type != PlayType::Play) return;
    // One playing system keeps the whole effect out; an effect with no systems returns on its
    // first update after Play.
    for (const auto& system : m_Systems)
        if (system.get() && system->isPlaying()) return;
    Destroy();
}
