#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// A pooled effect that code plays; once its systems have all stopped it goes back to the object pool by
// itself. It goes back only once per use: destroying an effect that is already back does nothing.
class ParticleEffect : public engine::Component {
public:
    enum class PlayType { None = 0, Play = 1, Stop = 2 };

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ParticleEffect>(); }
    // Effect assets carry it by this type name.
    static void RegisterType();

    // An instance of the effect asset from its pool, with the component (added when it has none); null when
    // the asset gives no object.
    static ParticleEffect* Create(const std::string& path, int poolCount);
    // Nothing for null.
    static void Destroy(ParticleEffect* effect);

    void SetParent(engine::Transform* parent);
    // Every system restarted from time 0, children included.
    void Play();
    void Stop();
    // Stopped and back to the pool, unless it is back already.
    void Destroy();

    PlayType type() const { return m_Type; }
    // Back in the pool and not handed out since.
    bool returned() const { return m_Returned; }
    const std::vector<engine::Ref<engine::ParticleSystem>>& systems() const { return m_Systems; }

protected:
    void Awake() override;
    void Update() override;

private:
    void CollectSystems();

    std::vector<engine::Ref<engine::ParticleSystem>> m_Systems;
    bool m_Collected = false;
    PlayType m_Type = PlayType::None;
    bool m_Returned = false;
};
