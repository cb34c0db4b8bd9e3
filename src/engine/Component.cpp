/*
 * Drives a component's lifecycle hooks from a few flags. RefreshEnabledState compares the state
 * the component should be in with the one last announced and calls OnEnable or OnDisable for the
 * difference, so the two alternate. RunAwake registers the component with the runtime, and
 * RunDestroy ends its life for good. Routines are handed to the scheduler with the component as
 * their owner.
 */
#include "engine/Component.h"

#include "engine/Changes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() {
    // Covers a component that is deleted without RunDestroy, so that the runtime is told in that
    // case too.
    Runtime::Unregister(*this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::Attach(GameObject& owner) {
    gameObject_ = &owner;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Changes::Changed();
    if (listedByCanvases()) MarkCanvasesAbove();
    RefreshEnabledState();
}

void Component::Update() {
    Runtime::BaseHookRan(*this);
}

void Component::FixedUpdate() {
    Runtime::BaseHookRan(*this);
}

void Component::LateUpdate() {
    Runtime::BaseHookRan(*this);
}

void Component::MarkCanvasesAbove() const {
    if (gameObject_) gameObject_->MarkCanvasesAbove();
}

void Component::RunAwake() {
    // An inactive object or a scene that is not live leaves awoken_ unset, so a later call can
    // still wake the component.
    if (awoken_ || destroyed_) return;
    const Scene* scene = gameObject_->scene();
    if (!scene || !scene->live() || !gameObject_->activeInHierarchy()) return;
    // Set before Awake runs, so a call that returns here from inside the hook stops at the first
    // check.
    awoken_ = true;
    Runtime::Register(*this);
    Awake();
}

// Disabling only the component calls OnDisable but leaves its routines running; they stop when the
// object is inactive, its scene is not live or the component is destroyed.
void Component::RefreshEnabledState() {
    const Scene* scene = gameObject_ ? gameObject_->scene() : nullptr;
    const bool live = scene && scene->live();
    const bool active = live && gameObject_->activeInHierarchy();
    if (active) RunAwake();
    // Read after RunAwake, because Awake may itself disable or destroy the component.
    const bool want = awoken_ && active && enabled_ && !destroyed_;
    if (want && !enabledCalled_) {
        // Changed before the hook, so a nested refresh from inside OnEnable does not call it a
        // second time.
        enabledCalled_ = true;
        OnEnable();
    } else if (!want && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
    // Routines belong to an active object: deactivating it stops them.
    if (!active || destroyed_) StopAllRoutines();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    // Set first, so that the hooks below already see the component as inactive and StartRoutine
    // refuses new routines from them.
    destroyed_ = true;
    if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
    StopAllRoutines();
    // A component that never woke gets no OnDestroy, which keeps the hook paired with Awake.
    if (awoken_) OnDestroy();
    Runtime::Unregister(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    const Scene* scene = gameObject_ ? gameObject_->scene() : nullptr;
    // enabled_ is not asked: a disabled component on an active object may still start routines.
    if (destroyed_ || !scene || !scene->live() || !gameObject_->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '" +
                     (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive");
        return {};
    }
    return RoutineScheduler::Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopAll(this);
}

}  // namespace engine
