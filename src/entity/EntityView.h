#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "entity/IEntityView.h"
#include "framework/pool/PoolObject.h"

// The root object of an entity in the scene, named after the view's kind and its owner's id
// ("CharacterView_12"), and the model instance from the pool under it.
class EntityView : public IEntityView {
public:
    EntityView(std::string_view className, int id);
    // The model back to its pool and the root destroyed, without the subclass's OnDestroy.
    ~EntityView() override;
    EntityView(const EntityView&) = delete;
    EntityView& operator=(const EntityView&) = delete;

    bool ready() const override { return instance() != nullptr; }
    engine::GameObject* gameObject() const override { return m_Root.get(); }
    engine::Transform* transform() const override;
    // The model at the record's path from the pool under the root, then `layer` on the whole tree. A record
    // without a model that loads leaves the view without one, and not ready.
    void Init(const std::shared_ptr<IEntityVO>& data) override;
    // The render layer of the whole view.
    virtual int layer() const { return 0; }
    void LookAt(const glm::vec3& position) override { LookAt(position.x, position.z); }
    // Faces (x, root height, z); nothing when the root stands on that point.
    void LookAt(float x, float z) override;
    // OnDestroy, then the model back to its pool and the root destroyed.
    void Destroy() override;

    // The model instance; null until Init found one.
    engine::GameObject* instance() const { return m_Instance.gameObject(); }
    int id() const { return m_id; }

    // Depth first, root first, children in order; the first exact match, null for a null root or no match.
    static engine::Transform* FindBoneByName(engine::Transform* root, std::string_view name);
    // The part's first active skinned mesh follows the model's bones of the same names; a bone the model
    // lacks becomes null. A part without a skinned mesh, or a view without a model, is left as it is.
    void BindBones(engine::GameObject& part) const;

protected:
    virtual void OnDestroy() {}
    // Puts a model part on `layer` with its whole tree, under `parent` with local position zero, identity
    // rotation and scale one.
    static void PlacePart(engine::GameObject& part, engine::Transform& parent, int layer);

    int m_id = 0;
    PoolObject m_Instance;

private:
    void Release();

    engine::Ref<engine::GameObject> m_Root;
};
