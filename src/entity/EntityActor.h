#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/ChangeHandler.h"

namespace engine {
class Animator;
}

// Plays a model's animation states and reports, each frame, that the one-shot state played last has run its
// full length. The report repeats every frame while that state stays current, so listeners remove
// themselves once they have heard it.
class EntityActor : public engine::Component {
public:
    using CompleteHandler = ChangeHandler<const std::string&>;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EntityActor>(); }

    void Play(const std::string& anim) { Play(anim, 1.0f); }
    // Cross-fades layer 0 into `anim` over 0.2 seconds at `speed`, from the state's start.
    void Play(const std::string& anim, float speed);
    void SetFloat(const std::string& name, float value);

    // The first animator on the model, null when it has none.
    engine::Animator* animator() const;
    const std::string& animName() const { return m_AnimName; }

    // Takes the state name.
    CompleteHandler onComplete;

protected:
    void Awake() override;
    void Update() override;

private:
    static constexpr float kFadeSeconds = 0.2f;

    engine::Ref<engine::Animator> m_Animator;
    std::string m_AnimName;
    float m_currentTime = 0.0f;
};
