#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "config/MaterialDD.h"

class BagVO;

// Works out, on counts only, what taking materials from the pockets and then the backpack would leave, so a
// craft can choose its product's slot before it takes anything. Mirrors BagVO::Consume stack by stack.
class MaterialPlan {
public:
    struct Slot {
        std::shared_ptr<BagVO> bag;
        int index = -1;
    };

    MaterialPlan(std::shared_ptr<BagVO> pockets, std::shared_ptr<BagVO> backpack);

    void Consume(const std::vector<MaterialDD>& materials);
    // The first slot of the pockets that is empty after the consumption, else the first of the backpack.
    std::optional<Slot> FirstEmptySlot() const;

private:
    struct Stack {
        int id = 0;
        int count = 0;
        bool empty = true;
    };
    struct Side {
        std::shared_ptr<BagVO> bag;
        std::vector<Stack> stacks;
    };
    static Side Read(std::shared_ptr<BagVO> bag);
    static int Take(Side& side, int id, int count);

    Side m_Pockets;
    Side m_Backpack;
};
