/*
 * Fades or hides tagged parts of a model and then removes the box collider above them. Start
 * collects the parts, StartFadeOut (called directly or by an animation event of that name) raises
 * startEvent, and Update works the list down until it is empty. The list is therefore both the
 * work left and the sign that the work is finished.
 */
#include "scene/DisapearObject.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LayoutProps.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

// The part list is left out because its references point into the source's hierarchy; the copy
// fills its own list when it starts.
std::unique_ptr<engine::Component> DisapearObject::Clone() const {
    auto copy = std::make_unique<DisapearObject>();
    copy->startEvent = startEvent;
    copy->destColor = destColor;
    copy->timeToFade = timeToFade;
    copy->isImmediate = isImmediate;
    copy->isRootJoint = isRootJoint;
    return copy;
}

void DisapearObject::RegisterType() {
    engine::ComponentRegistry::Register(
        "DisapearObject", [](engine::GameObject& owner, const nlohmann::json& json, engine::LayoutContext&) {
            auto& c = owner.AddComponent<DisapearObject>();
            const engine::LayoutProps p(json, owner.name());
            if (auto v = p.Vec4("destColor")) c.destColor = *v;
            if (auto v = p.Float("timeToFade")) c.timeToFade = *v;
            if (auto v = p.Bool("isImmediate")) c.isImmediate = *v;
            if (auto v = p.Bool("isRootJoint")) c.isRootJoint = *v;
            return static_cast<engine::Component*>(&c);
        });
}

void DisapearObject::OnAnimationEvent(const std::string& functionName) {
    if (functionName == "StartFadeOut") StartFadeOut();
}

void DisapearObject::Start() {
    engine::Transform* root = isRootJoint ? &transform() : transform().parent();
    if (!root) return;
    for (engine::Transform* t : root->gameObject().GetComponentsInChildren<engine::Transform>(true)) {
        if (!t->gameObject().CompareTag(kPartTag)) continue;
        const engine::Ref<engine::Transform> part(t);
        // A part already listed is not added again, since a second entry would make it fade twice
        // as fast.
        if (std::find(m_disappearList.begin(), m_disappearList.end(), part) == m_disappearList.end())
            m_disappearList.push_back(part);
    }
}

bool DisapearObject::Fade(engine::Transform& part, float step) const {
    auto* renderer = part.gameObject().GetComponent<engine::Renderer>();
    // A part with nothing to fade is switched off instead, so it still counts as done and cannot
    // hold up the list.
    if (isImmediate || !renderer || !renderer->sharedMaterial()) {
        part.gameObject().SetActive(false);
        return true;
    }
    const std::shared_ptr<engine::Material>& material = renderer->material();
    glm::vec4 color = material->color();
    // With timeToFade 2 and frames of 0.02 seconds the step is 0.01, so a part at alpha 1 needs
    // about 100 frames. An infinite step is clamped to 0 here and ends the part in one call.
    color.a = std::max(0.0f, color.a - step);
    material->setColor(color);
    return color.a <= 0.0f;
}

void DisapearObject::Update() {
    if (!startEvent || m_disappearList.empty()) return;
    // A zero fade time ends every part in one pass.
    const float step =
        timeToFade > 0.0f ? engine::Time::deltaTime() / timeToFade : std::numeric_limits<float>::infinity();
    // A part destroyed in the meantime leaves the list too; otherwise the list would never empty
    // and the collider would stay.
    std::erase_if(m_disappearList, [&](const engine::Ref<engine::Transform>& part) {
        engine::Transform* t = part.get();
        return !t || Fade(*t, step);
    });
    if (!m_disappearList.empty()) return;
    // Reached once, in the pass that removes the last part.
    startEvent = false;
    if (auto* box = gameObject().GetComponentInParent<engine::BoxCollider>()) engine::Destroy(*box);
}
