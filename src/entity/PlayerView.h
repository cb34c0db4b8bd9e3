#pragma once

#include <map>
#include <memory>
#include <string>

#include "entity/CharacterView.h"
#include "framework/pool/PoolObject.h"
#include "game/EquipPart.h"

class EquipVO;

// A player's view: the body model dressed with skins (hair, body, leg, foot, head) bound to its bones, and
// the items carried on bones (main hand) or on the back.
class PlayerView : public CharacterView {
public:
    // The bone each carried slot hangs from.
    static const std::map<EquipPart, std::string>& mounts();

    explicit PlayerView(int id);
    // The parts go back to their pools before the body does.
    ~PlayerView() override;

    int layer() const override { return Layers::Creature; }
    bool needShadow() const override { return true; }
    void Init(const std::shared_ptr<IEntityVO>& data) override;

    void Skin(EquipPart part, const std::string& path);
    void Dress(EquipPart part, const std::shared_ptr<EquipVO>& equip);
    void AddEquip(EquipPart part, const std::shared_ptr<EquipVO>& equip);
    void RemoveEquip(EquipPart part);
    engine::GameObject* GetEquipGO(EquipPart part) const;
    engine::GameObject* GetSkinGO(EquipPart part) const;
    void SetTag(const std::string& tag);

protected:
    void OnDestroy() override;

private:
    // A pooled part placed at the origin of `parent`; none when the pool gives nothing.
    PoolObject TakePart(const std::string& path, engine::Transform& parent) const;

    std::map<EquipPart, PoolObject> m_Skins;
    std::map<EquipPart, PoolObject> m_Equips;
};
