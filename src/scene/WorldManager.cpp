#include "scene/WorldManager.h"

#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "scene/SceneManager.h"

void WorldManager::EnterWorld() {
    ++m_EnterWorldCount;
    BroadcastEvent::Dispatch("player_died", nullptr);
    SceneManager::Instance().DestroyCurrentScene();
    Debugger::Log("WorldManager: entering the world map");
}
