#pragma once

#include <memory>

#include "entity/EntityView.h"
#include "framework/pool/PoolObject.h"

// The drawn gear: its model from the pool under the root, on layer 0, with every door in the model bound to
// the gear's record so the doors follow the gear's state.
class GearView : public EntityView {
public:
    explicit GearView(int id) : EntityView("GearView", id) {}
    ~GearView() override;

    bool ready() const override { return m_Instance.gameObject() != nullptr; }
    int layer() const override { return 0; }
    // A record without a model, or a model that cannot be had, leaves the gear standing without one.
    void Init(const std::shared_ptr<IEntityVO>& data) override;
    // The model goes back to its pool before the root is destroyed.
    void Destroy() override;

    // Null until a model is held.
    engine::GameObject* instance() const { return m_Instance.gameObject(); }

private:
    PoolObject m_Instance;
};
