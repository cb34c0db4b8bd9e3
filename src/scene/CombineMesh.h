#pragma once

#include <memory>

#include "engine/Component.h"

// On a decoration of many meshes: at start they become one mesh on this object, one sub-mesh per piece
// with the pieces' materials, and the pieces' own objects are switched off.
class CombineMesh : public engine::Component {
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<CombineMesh>(*this); }
    // Scene assets carry it by this type name.
    static void RegisterType();

protected:
    void Start() override;
};
