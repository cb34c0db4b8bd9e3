#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "entity/action/ActionBase.h"

class EntityActor;
class Player;
class Resource;
class ResourceVO;

// The local player picks up or chops and mines the visited resource: one collect request per swing, swings
// repeated while the interact button is held. Only a death stops it.
class CollectAction : public ActionBase {
public:
    enum class ToolState { None = 0, Famu = 1, Wakuang = 2 };

    ~CollectAction() override;

    ActionType type() const override { return ActionType::Collect; }
    void Start() override;
    bool AllowStopByType(ActionType type) const override { return type == ActionType::Die; }
    void Dispose() override;

    ToolState state() const { return m_State; }

private:
    void PickUp();
    void Collect();
    void OnToolCollectComplete(const std::string& name);
    void OnCollectComplete(const std::string& name);
    bool CheckExhausted();
    void Unsubscribe();

    std::shared_ptr<Resource> m_Target;
    std::shared_ptr<ResourceVO> m_TargetVO;
    Player* m_Player = nullptr;
    bool m_AnimComplete = false;
    // The resource has been taken out of the scene: once is enough.
    bool m_Exhausted = false;
    ToolState m_State = ToolState::None;
    engine::Ref<EntityActor> m_Actor;
    int m_CompleteToken = 0;
};
