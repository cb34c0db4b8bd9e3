#pragma once

#include "entity/ContainerView.h"

namespace engine {
class GameObject;
}

// The drawn structure: its root starts on the building layer; Building and Furniture then put the whole
// model on theirs.
class StructureView : public ContainerView {
public:
    explicit StructureView(int id) : ContainerView("StructureView", id) {}

    // The picked object is the model or lies under it; the root alone is not the structure.
    bool Contains(const engine::GameObject& target) const;

    // One hook per structure state; nothing switches the states yet.
    void Default() {}
    void Building() {}
    void Modify() {}
    void Freeze() {}
};
