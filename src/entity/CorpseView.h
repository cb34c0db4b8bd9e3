#pragma once

#include <map>
#include <string>

#include "engine/Ref.h"
#include "entity/EntityView.h"
#include "framework/pool/PoolObject.h"
#include "game/EquipPart.h"

namespace engine {
class Transform;
}
class EntityActor;

// A dead player's body: the base model dressed in the body parts of its record, each part's skin re-bound
// to the base model's bones, and the animation driver on the model.
class CorpseView : public EntityView {
public:
    explicit CorpseView(int id) : EntityView("CorpseView", id) {}
    // The parts go back to their pools and the driver leaves the model.
    ~CorpseView() override;

    void Init(const std::shared_ptr<IEntityVO>& data) override;
    // Puts the part at `path` on the body in place of the one the slot held; nothing for an empty path or a
    // part that cannot be had.
    void Skin(EquipPart part, const std::string& path);

    EntityActor* actor() const { return m_Actor.get(); }
    const std::map<EquipPart, PoolObject>& skins() const { return m_Skins; }

protected:
    void OnDestroy() override;

private:
    void ReleaseSkins();

    std::map<EquipPart, PoolObject> m_Skins;
    engine::Ref<EntityActor> m_Actor;
};
