/*
 * Empties a build target, either undoing its preview or first handing the structure to the home.
 */
#include "entity/build/OperateTarget.h"

#include "entity/build/Structure.h"
#include "scene/HomeScene.h"
#include "scene/LocatorVO.h"
#include "scene/SceneManager.h"

int64_t OperateTarget::uuid() const {
    return structure ? structure->uuid() : 0;
}

void OperateTarget::Clear() {
    // Moved to a local, so the target no longer holds the structure while it is destroyed or put
    // back.
    const std::shared_ptr<Structure> held = std::move(structure);
    structure = nullptr;
    if (held) {
        if (m_IsTemp) {
            held->Destroy();
        } else if (const auto record = std::dynamic_pointer_cast<LocatorVO>(held->data())) {
            const Int2 at = record->position();
            held->UpdatePosition(at.x, at.y);
            held->UpdateDirection(record->direction());
        }
    }
    id = 0;
    position = Int2();
    direction = 0;
    result = BuildResult::Success;
}

void OperateTarget::Cache() {
    if (auto* home = dynamic_cast<HomeScene*>(SceneManager::Instance().scene()); home && structure) {
        home->BuildedCache(structure, position, direction);
        // Released before Clear, which would otherwise destroy a ghost or move a placed piece
        // back.
        structure = nullptr;
    }
    Clear();
}
