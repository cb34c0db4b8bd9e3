#pragma once

#include "entity/action/ActionType.h"
#include "entity/ai/BaseAI.h"

// The animal: while the player it saw stays within its view it runs from one random spot of the field to
// the next, at least five tiles from the edges.
class PreyAI : public BaseAI {
public:
    // Tiles kept clear along each edge of the field.
    static constexpr int kEdge = 5;

    void Destroy() override;

protected:
    void Move_Enter(const Arg& data) override;
    void Move_Exit(const Arg& data) override;
    // Runs to a new spot, or goes back to searching once the player is gone, dead or out of view.
    void Move();
    void OnActionComplete(ActionType type);

private:
    void Unsubscribe();

    int m_CompleteToken = 0;
};
