#include "scene/HomeScene.h"

#include "engine/GameObject.h"
#include "entity/build/Building.h"
#include "entity/build/Furniture.h"
#include "framework/BroadcastEvent.h"
#include "framework/EventConst.h"
#include "framework/Layers.h"
#include "scene/CameraManager.h"
#include "scene/SceneState.h"

HomeScene::HomeScene(std::shared_ptr<SceneVO> data) : BaseScene(std::move(data)), m_Fsm(std::make_unique<States>()) {
    m_Fsm->AddState(SceneState::Default, States::CreateState(
                                              [](const Arg&) { ShowPlayScreen(SceneType::HomeSelf); },
                                              nullptr, nullptr));
    m_Fsm->AddState(SceneState::Build, States::CreateState(
                                           [](const Arg&) {
                                               if (States* cameras = CameraManager::Instance().fsm())
                                                   cameras->SetState("camera_build");
                                               ClosePlayScreen();
                                           },
                                           nullptr, nullptr));
}

HomeScene::~HomeScene() {
    HomeScene::RemoveEvent();
}

void HomeScene::AddEvent() {
    BaseScene::AddEvent();
    BroadcastEvent::Register(EventConst::HOME_ENTER_DEFAULT, {this, &HomeScene::OnEnterDefaultHandler});
    BroadcastEvent::Register(EventConst::HOME_ENTER_BUILD, {this, &HomeScene::OnEnterBuildHandler});
}

void HomeScene::RemoveEvent() {
    BaseScene::RemoveEvent();
    BroadcastEvent::Unregister(EventConst::HOME_ENTER_DEFAULT, {this, &HomeScene::OnEnterDefaultHandler});
    BroadcastEvent::Unregister(EventConst::HOME_ENTER_BUILD, {this, &HomeScene::OnEnterBuildHandler});
}

void HomeScene::Update(uint32_t deltaTime) {
    BaseScene::Update(deltaTime);
    if (m_Fsm) m_Fsm->Update(deltaTime);
}

void HomeScene::Destroy() {
    if (m_Fsm) {
        m_Fsm->SetState(SceneState::Default);
        m_Fsm->Dispose();
        m_Fsm = nullptr;
    }
    ClosePlayScreen();
    BaseScene::Destroy();
}

void HomeScene::OnEnterDefaultHandler(const Args&) {
    if (m_Fsm) m_Fsm->SetState(SceneState::Default);
}

void HomeScene::OnEnterBuildHandler(const Args&) {
    if (m_Fsm) m_Fsm->SetState(SceneState::Build);
}

std::shared_ptr<Structure> HomeScene::FindStructure(Int2 position, const engine::GameObject& pickedObject) const {
    const TileVO* tile = data() ? data()->GetTile(position) : nullptr;
    if (!tile) return nullptr;
    if (pickedObject.layer() == Layers::Furniture) {
        if (!tile->m_Furniture) return nullptr;
        const auto it = m_FurnitureDict.find(tile->m_Furniture->uuid());
        return it != m_FurnitureDict.end() && it->second->Contains(pickedObject) ? it->second : nullptr;
    }
    const auto building = [&](const std::shared_ptr<BuildingVO>& record) -> std::shared_ptr<Structure> {
        if (!record) return nullptr;
        const auto it = m_BuildingDict.find(record->uuid());
        return it != m_BuildingDict.end() && it->second->Contains(pickedObject) ? it->second : nullptr;
    };
    if (auto floor = building(tile->m_Floor)) return floor;
    for (const auto& wall : tile->m_Walls)
        if (auto found = building(wall)) return found;
    return nullptr;
}
