#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "entity/action/ActionBase.h"

class BasePlayer;
class CharacterView;
class Timer;
namespace engine {
class CharacterController;
}

// The local player's joystick walk, one character-controller move per physics step. A new Move request
// only updates the stick; the walk ends on the fourth frame without input. Only a death stops it.
class MoveAction : public ActionBase {
public:
    static constexpr int kEndFrames = 3;

    ~MoveAction() override;

    ActionType type() const override { return ActionType::Move; }
    bool isOnly() const override { return true; }
    // [squared stick length, x, y].
    void SetData(const Args& data) override;
    void Start() override;
    void StepUpdate(uint32_t deltaTime) override;
    bool AllowStopByType(ActionType type) const override { return type == ActionType::Die; }
    void Dispose() override;

    float length = 0.0f;
    float x = 0.0f;
    float y = 0.0f;

private:
    void CheckCompelte();
    void OnSneakChange(const Args& args);

    bool m_IsMove = false;
    CharacterView* m_View = nullptr;
    BasePlayer* m_Player = nullptr;
    std::string m_Anim;
    std::shared_ptr<Timer> m_Timer;
    engine::Ref<engine::CharacterController> cc;
};
