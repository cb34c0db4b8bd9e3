#pragma once

#include <memory>

#include "entity/action/ActionBase.h"

class IVisit;
class Player;

// The local player opens the visited container: a closed box with an opening time fills the progress hud
// first, any other at once. It stays until a request replaces it, which cancels a box still opening.
class OpenBoxAction : public ActionBase {
public:
    ActionType type() const override { return ActionType::OpenBox; }
    void Start() override;
    bool AllowStopByType(ActionType) const override { return true; }
    void Dispose() override;

private:
    void OnOpened();

    Player* m_Player = nullptr;
    std::weak_ptr<IVisit> m_Visit;
};
