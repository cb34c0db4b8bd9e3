#pragma once

#include <memory>

#include "framework/States.h"
#include "scene/BaseScene.h"

namespace engine {
class GameObject;
}
class Structure;

// The player's own home: walking with the main screen in its default state, the build camera in its build
// state. The tile grid, build mode and the build cache come with build mode.
class HomeScene : public BaseScene {
public:
    explicit HomeScene(std::shared_ptr<SceneVO> data);
    ~HomeScene() override;

    SceneType type() const override { return SceneType::HomeSelf; }
    void Update(uint32_t deltaTime) override;
    // Back to the default state, the machine dropped, the main screen closed, then the base.
    void Destroy() override;
    void AddEvent() override;
    void RemoveEvent() override;
    // The placed structure on that tile whose view holds the picked object: the furniture for an object on
    // the furniture layer, else the floor, else the first side piece.
    std::shared_ptr<Structure> FindStructure(Int2 position, const engine::GameObject& pickedObject) const;

    States* fsm() const { return m_Fsm.get(); }

private:
    void OnEnterDefaultHandler(const Args& args);
    void OnEnterBuildHandler(const Args& args);

    std::unique_ptr<States> m_Fsm;
};
