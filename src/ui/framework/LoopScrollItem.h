#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

class LoopScrollerView;

// A cell of a recycling list: told its data index, it places and names itself and has the list fill it.
class LoopScrollItem : public engine::Component {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<LoopScrollItem>(*this);
    }

    void setScrollerView(LoopScrollerView* view);
    int Index() const { return _index; }
    void setIndex(int value);

protected:
    void Awake() override;

private:
    engine::Ref<LoopScrollerView> _loopScrollerView;
    int _index = 0;
    // The name is made in place: a reused cell renames itself without a new string.
    char _name[24] = {};
};
