#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "config/PlayerDD.h"
#include "game/BagHolder.h"
#include "game/BodyPartDict.h"
#include "game/IBagOwnerVO.h"
#include "net/proto/Data.pb.h"
#include "scene/LocatorVO.h"

// A dead player's body that can be looted: its record, the player row of its model, the body parts to dress
// and the loot bag once the server has sent it.
class CorpseVO : public LocatorVO, public IBagOwnerVO {
public:
    explicit CorpseVO(std::shared_ptr<proto::CorpseProto> proto);

    int32_t id() const override { return m_Proto ? m_Proto->modelid() : 0; }
    int64_t uuid() const override { return m_Proto ? m_Proto->uuid() : 0; }
    std::string path() const override { return m_Config ? m_Config->model : std::string(); }
    // Releases the bag and forgets the record and the row.
    void Destroy() override;

    std::string GetBodyAssetPath(EquipPart key) const { return m_BodyPartDict.Get(key); }

    // IBagOwnerVO
    bool hasBag() const override { return m_Bag.has(); }
    std::shared_ptr<IBagVO> bag() const override { return m_Bag.get(); }
    void setBag(std::shared_ptr<IBagVO> value) { m_Bag.set(std::move(value)); }
    void AddBag(const std::shared_ptr<proto::BagProto>& proto) override { m_Bag.Add(proto); }
    void RemoveBag() override { m_Bag.Remove(); }

    const std::shared_ptr<proto::CorpseProto>& proto() const { return m_Proto; }
    void setProto(std::shared_ptr<proto::CorpseProto> value) { m_Proto = std::move(value); }
    const std::shared_ptr<const PlayerDD>& config() const { return m_Config; }
    void setConfig(std::shared_ptr<const PlayerDD> value) { m_Config = std::move(value); }
    glm::vec3 deathPositioin() const { return m_DeathPositioin; }
    void setDeathPositioin(glm::vec3 value) { m_DeathPositioin = value; }

private:
    std::shared_ptr<proto::CorpseProto> m_Proto;
    std::shared_ptr<const PlayerDD> m_Config;
    glm::vec3 m_DeathPositioin{0.0f};
    BodyPartDict m_BodyPartDict;
    BagHolder m_Bag;
};
