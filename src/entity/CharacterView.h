#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

#include "engine/Ref.h"
#include "entity/EntityView.h"
#include "framework/Layers.h"

class EntityActor;
namespace engine {
class DrawTarget;
class GameObject;
class Transform;
}  // namespace engine

// A character's view: the model on the creature layer, the animation driver on it, its minimap markers, a
// projected shadow of its own, and the mask colour that tints friends blue and enemies red.
class CharacterView : public EntityView {
public:
    // Passed to the shader as they stand, not scaled to 0..1.
    static constexpr glm::vec4 FriendlyMaskColor{0.0f, 100.0f, 255.0f, 0.0f};
    static constexpr glm::vec4 EnemyMaskColor{255.0f, 0.0f, 0.0f, 0.0f};

    explicit CharacterView(int id) : CharacterView("CharacterView", id) {}
    // A view dropped without Destroy still takes its shadow along.
    ~CharacterView() override;

    int layer() const override { return Layers::Creature; }
    virtual bool needShadow() const { return true; }
    virtual bool needMiniMap() const { return true; }
    void Init(const std::shared_ptr<IEntityVO>& data) override;

    EntityActor* actor() const { return m_actor.get(); }
    const glm::vec4& maskColor() const { return m_MaskColor; }
    void SetFriendlyMaskColor();
    void SetEnemyMaskColor();
    // Tints every active renderer under the object, once a mask colour was chosen.
    void SetObjectMaskColor(engine::GameObject& object);
    void ShowMaskColor() { SetMaskRenderQueue(2500); }
    void HideMaskColor() { SetMaskRenderQueue(2000); }
    using EntityView::FindBoneByName;
    // From the model instance.
    engine::Transform* FindBoneByName(std::string_view name) const;
    // The shadow redraws what the character now wears.
    void UpdateCommandBuffer();
    engine::GameObject* shadowRoot() const { return m_ShadowRoot.get(); }
    engine::DrawTarget* drawTarget() const { return m_DrawTarget.get(); }

protected:
    CharacterView(std::string_view className, int id);
    void OnDestroy() override;
    engine::GameObject* CreateShadow(engine::Transform* view);

private:
    bool MaskChosen() const { return m_MaskColor == FriendlyMaskColor || m_MaskColor == EnemyMaskColor; }
    void SetMaskRenderQueue(int queue);

    engine::Ref<EntityActor> m_actor;
    engine::Ref<engine::DrawTarget> m_DrawTarget;
    // Not under the character: it follows from the scene's root.
    engine::Ref<engine::GameObject> m_ShadowRoot;
    engine::Ref<engine::Transform> m_fatherView;
    glm::vec4 m_MaskColor{0.0f};
};
