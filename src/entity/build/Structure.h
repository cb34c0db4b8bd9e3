#pragma once

#include <memory>

#include "entity/Locator.h"
#include "framework/States.h"

class StructureView;

// A building piece or a furniture placed in the home, with its state machine (always in its default state
// for now).
class Structure : public Locator {
public:
    // The state machine in its default state; a record given here is held without Init.
    explicit Structure(std::shared_ptr<IEntityVO> data = nullptr);

    States* fsm() const { return m_Fsm.get(); }
    void setFsm(std::unique_ptr<States> value) { m_Fsm = std::move(value); }
    // Null once the view is gone.
    StructureView* structureView() const;

protected:
    // A StructureView whose root alone starts on the building layer.
    void CreateView() override;
    // The record placed, the whole model on `layer`, visitable or not, and its minimap markers.
    void Place(std::shared_ptr<IEntityVO> data, int layer, bool visitable);

private:
    std::unique_ptr<States> m_Fsm;
};
