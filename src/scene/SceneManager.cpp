#include "scene/SceneManager.h"

#include "framework/BroadcastEvent.h"

void SceneManager::Update(uint32_t deltaTime) {
    if (m_Scene) m_Scene->Update(deltaTime);
}

void SceneManager::DestroyCurrentScene() {
    m_Scene.reset();
    BroadcastEvent::Dispatch("destory_world_hud", Args{});
}
