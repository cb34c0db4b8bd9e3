/*
 * Puts one field's model on the world map and later gives it back to the pool. Init needs the row
 * set beforehand and checks it before borrowing a model, then places the model and attaches the
 * listeners; a click travels from the mouse listener through OnClick to the handler, with the row.
 * Destroy detaches the listeners before it recycles the model.
 */
#include "scene/WorldFieldItem.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "config/ConfigTextFormat.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "framework/Debugger.h"
#include "framework/pool/PoolManager.h"
#include "scene/CameraManager.h"
#include "scene/WorldObjectViewListener.h"
#include "ui/framework/EventMouseListener.h"

namespace {
constexpr int kHomeField = 100;
constexpr int kPoolSize = 10;

struct ModelCorrection {
    std::string_view model;
    glm::vec3 euler;
};
// Models whose art was made facing another way.
constexpr std::array<ModelCorrection, 3> kCorrections{{
    {"map/park004.model", {-91.0f, 652.0f, -635.0f}},
    {"map/fortress004.model", {0.0f, 33.0f, 0.0f}},
    {"map/rock004.model", {-90.0f, -67.0f, -3.0f}},
}};

// A pooled model may come back in the frame its last use destroyed its listeners; those are passed over.
template <class T>
T& Reused(engine::GameObject& go) {
    for (T* component : go.GetComponents<T>())
        if (!component->destroyPending()) return *component;
    return go.AddComponent<T>();
}
}  // namespace

bool WorldFieldItem::Init() {
    if (!dd) return false;
    if (dd->model.empty()) {
        Debugger::LogWarningFormat("WorldFieldItem: field {0} has no model; it is not shown", dd->id);
        return false;
    }
    // Parsed only as a check; the position used for placing is read through GetPosition below.
    if (!ConfigTextFormat::ParseVector3(dd->position)) {
        Debugger::LogWarningFormat(
            "WorldFieldItem: field {0} has no place on the map (\"{1}\"); it is not shown", dd->id,
            dd->position);
        return false;
    }
    m_Model = PoolManager::GetResourceObject(dd->model, kPoolSize);
    engine::GameObject* go = m_Model.gameObject();
    if (!go) {
        Debugger::LogWarningFormat("WorldFieldItem: the model {0} of field {1} cannot be had", dd->model,
                                   dd->id);
        m_Model = PoolObject();
        return false;
    }
    engine::Transform& t = go->transform();
    t.setPosition(dd->GetPosition());
    t.setLocalScale(dd->GetScale());
    if (dd->id == kHomeField) {
        t.setLocalRotation(t.localRotation() *
                           glm::angleAxis(glm::radians(-1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        glm::vec3 local = t.localPosition();
        // Only the height is fixed, in the parent's space; x and z stay as the row placed them.
        local.y = 3.0f;
        t.setLocalPosition(local);
    }
    // The angles replace the whole local rotation, so for a listed model they also override the
    // turn given to the home field above.
    for (const ModelCorrection& c : kCorrections)
        if (dd->model == c.model) t.setLocalEulerAngles(c.euler);

    CameraManager& cameras = CameraManager::Instance();
    // This changes the shared main camera, not the item, so each item that gets this far sets the
    // same 60 degrees again.
    if (engine::Camera* main = engine::Camera::main()) main->setFieldOfView(60.0f);

    EventMouseListener& listener = Reused<EventMouseListener>(*go);
    listener.OnClick = [this] { OnClick(); };
    m_Listener = engine::Ref<EventMouseListener>(&listener);

    // Without the guide flag no view listener is attached, and Destroy passes over the empty
    // reference.
    if (dd->needGuide == 1) {
        WorldObjectViewListener* view = &Reused<WorldObjectViewListener>(*go);
        view->camera = engine::Ref<engine::Camera>(cameras.camera());
        view->id = dd->id;
        view->fieldName = dd->name;
        m_ViewListener = engine::Ref<WorldObjectViewListener>(view);
    }
    return true;
}

void WorldFieldItem::OnClick() {
    if (ClickHandler) ClickHandler(dd);
}

void WorldFieldItem::Destroy() {
    if (EventMouseListener* listener = m_Listener.get()) {
        // A destroyed listener can stay on the object for the rest of the frame, so the callback,
        // which captures this item, is cleared at once.
        listener->OnClick = nullptr;
        engine::Destroy(*listener);
    }
    if (WorldObjectViewListener* view = m_ViewListener.get()) engine::Destroy(*view);
    m_Listener.reset();
    m_ViewListener.reset();
    // Recycled after the listeners are marked for destruction, so that whoever takes the model
    // next in this frame skips them and adds fresh ones.
    PoolManager::Recycle(m_Model);
    m_Model = PoolObject();
    // Without a row Init answers false, so the item needs a new row before it can be shown again.
    dd = nullptr;
    ClickHandler = nullptr;
}

engine::Transform* WorldFieldItem::transform() const {
    engine::GameObject* go = m_Model.gameObject();
    return go ? &go->transform() : nullptr;
}
