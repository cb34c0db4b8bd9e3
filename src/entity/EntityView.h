#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "entity/IEntityView.h"

// The root object of an entity in the scene, named after the view's kind and its owner's id
// ("CharacterView_12"). It carries no model of its own yet.
class EntityView : public IEntityView {
public:
    EntityView(std::string_view className, int id);
    ~EntityView() override;
    EntityView(const EntityView&) = delete;
    EntityView& operator=(const EntityView&) = delete;

    bool ready() const override { return false; }
    engine::Transform* transform() const override;
    engine::GameObject* gameObject() const { return m_Root.get(); }
    void Init(const std::shared_ptr<IEntityVO>& data) override;
    // The render layer of the whole view.
    virtual int layer() const { return 0; }
    // Turns the root about the vertical axis to face the point.
    void LookAt(const glm::vec3& position) { LookAt(position.x, position.z); }
    void LookAt(float x, float z);
    // Destroys the root object.
    void Destroy() override;

    int m_id = 0;

private:
    engine::Ref<engine::GameObject> m_Root;
};
