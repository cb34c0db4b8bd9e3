#include "scene/GearView.h"

#include "engine/Transform.h"
#include "framework/Debugger.h"
#include "framework/pool/PoolManager.h"
#include "game/IEntityVO.h"
#include "scene/DoorBehavior.h"
#include "scene/GearVO.h"

GearView::~GearView() {
    GearView::Destroy();
}

void GearView::Init(const std::shared_ptr<IEntityVO>& data) {
    engine::GameObject* root = gameObject();
    if (root && data && !instance()) {
        const std::string path = data->path();
        if (!path.empty()) m_Instance = PoolManager::GetResourceObject(path, 1);
        if (engine::GameObject* model = instance())
            model->transform().SetParent(&root->transform(), false);
        else
            Debugger::LogWarningFormat("GearView: gear {0} has no model at \"{1}\"", data->uuid(), path);
    }
    EntityView::Init(data);
    const auto gear = std::dynamic_pointer_cast<GearVO>(data);
    engine::GameObject* model = instance();
    if (!gear || !model) return;
    for (DoorBehavior* door : model->GetComponentsInChildren<DoorBehavior>(true)) door->SetGearVO(gear);
}

void GearView::Destroy() {
    if (!m_Instance.isNull()) PoolManager::Recycle(m_Instance);
    m_Instance = PoolObject();
    EntityView::Destroy();
}
