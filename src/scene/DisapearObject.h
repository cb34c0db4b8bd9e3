#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace engine {
class Transform;
}

// Fades out the parts of a dead body tagged "DiedDisappear" once its animation calls StartFadeOut; when
// the last part is gone the body's box collider goes too, so it no longer blocks or catches taps.
class DisapearObject : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr const char* kPartTag = "DiedDisappear";

    std::unique_ptr<engine::Component> Clone() const override;
    // Model assets carry it by this type name, with the fields below as properties.
    static void RegisterType();

    void StartFadeOut() { startEvent = true; }
    void OnAnimationEvent(const std::string& functionName) override;

    bool startEvent = false;
    glm::vec4 destColor{1.0f, 1.0f, 1.0f, 0.0f};
    float timeToFade = 1.0f;
    // Parts are hidden at once instead of fading.
    bool isImmediate = false;
    // The parts are searched from this object instead of its parent.
    bool isRootJoint = false;

    const std::vector<engine::Ref<engine::Transform>>& disappearList() const { return m_disappearList; }

protected:
    void Start() override;
    void Update() override;

private:
    // True when the part is done and leaves the list.
    bool Fade(engine::Transform& part, float step) const;

    std::vector<engine::Ref<engine::Transform>> m_disappearList;
};
