#include "entity/EntityActor.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"

void EntityActor::Awake() {
    m_Animator = engine::Ref<engine::Animator>(gameObject().GetComponentInChildren<engine::Animator>(true));
}

engine::Animator* EntityActor::animator() const {
    return m_Animator.get();
}

void EntityActor::Play(const std::string& anim, float speed) {
    m_AnimName = anim;
    m_currentTime = engine::Time::time();
    // Added to a model that is not active yet, it has not woken.
    if (!m_Animator.get()) Awake();
    engine::Animator* controller = animator();
    if (!controller) return;
    controller->speed = speed;
    controller->CrossFadeInFixedTime(anim, kFadeSeconds, 0, 0.0f);
}

void EntityActor::SetFloat(const std::string& name, float value) {
    if (engine::Animator* controller = animator()) controller->SetFloat(name, value);
}

void EntityActor::Update() {
    const engine::Animator* controller = animator();
    if (!controller || onComplete.empty()) return;
    const engine::AnimatorStateInfo info = controller->GetCurrentAnimatorStateInfo(0);
    if (!info.state || info.loop || !info.IsName(m_AnimName)) return;
    if (engine::Time::time() - m_currentTime < info.length) return;
    // A listener may play the next state meanwhile; the others still hear the one that ended.
    const std::string ended = m_AnimName;
    onComplete(ended);
}
