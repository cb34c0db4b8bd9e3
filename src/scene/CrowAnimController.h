#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace engine {
class Animator;
}

// A crow on a scene asset that flies off ("run") when a character enters its trigger volume.
class CrowAnimController : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<CrowAnimController>();
    }
    // Scene assets carry it by this type name.
    static void RegisterType();

    // Named by the crow's animation events; does nothing.
    void StartFadeOut() {}
    void OnAnimationEvent(const std::string& functionName) override;

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Animator> m_Animator;
};
