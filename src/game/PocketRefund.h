#pragma once

#include <memory>
#include <vector>

class BagVO;
class EquipsVO;

// Gives refunded items back into the player's bags: first the worn food stack of the id in the assist slot,
// then the stacks of the id in the pockets and the backpack, then new stacks in their first empty slots.
// It works on a copy of the slot counts taken when it is made, so a check can run the same steps without
// writing; an applying refund writes each step through to the bags, raising their slot events.
class PocketRefund {
public:
    enum class Mode { Apply, Check };

    explicit PocketRefund(Mode mode);

    // Returns the part that found no room; an id without an item row finds none.
    int Pocket(int id, int count);

private:
    struct Stack {
        int id = 0;  // 0: the slot is empty
        int count = 0;
    };
    struct Side {
        std::shared_ptr<BagVO> bag;
        std::vector<Stack> slots;
    };

    // Each step lowers `count` by what it placed.
    void PocketAssist(int id, int countslot, int& count);
    void PocketStack(Side& side, int id, int countslot, int& count);
    void PocketAdd(Side& side, int id, int countslot, int& count);

    static Side Read(std::shared_ptr<BagVO> bag);

    bool m_Apply;
    std::shared_ptr<EquipsVO> m_Equips;
    Stack m_Assist;
    Side m_Pockets;
    Side m_Backpack;
};
