#pragma once

#include <memory>

#include "engine/Ref.h"
#include "framework/Args.h"
#include "framework/BaseInstance.h"
#include "framework/States.h"
#include "net/proto/Message.pb.h"

class GameServer;

// Build mode of the own home: its state machine, switched on ("prepare") and off ("disable") by the home
// scene, and the build reply that confirms a placed piece. The placing itself comes with the build screens.
class BuildManager : public BaseInstance<BuildManager> {
public:
    // The machine in "disable", the build reply awaited.
    BuildManager();
    ~BuildManager();
    BuildManager(const BuildManager&) = delete;
    BuildManager& operator=(const BuildManager&) = delete;

    States* fsm() const { return m_Fsm.get(); }
    // Placing an inventory item: [tab index, structure id]; build mode starts at "prepare".
    void EnterBuildImmediately(const Args& args);
    // Code 0 confirms the home's cached piece; any other code drops the oldest one still waiting.
    void OnBuild(const proto::Message::SC_Build& reply);
    void UnregisterListener();

private:
    std::unique_ptr<States> m_Fsm;
    engine::Ref<GameServer> m_Server;
};
