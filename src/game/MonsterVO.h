#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "config/MonsterDD.h"
#include "framework/Int2.h"
#include "game/BagHolder.h"
#include "game/ChangeHandler.h"
#include "game/IBagOwnerVO.h"
#include "game/ICharacterVO.h"
#include "net/proto/Data.pb.h"

// A monster or animal of a field scene: its record and row, its health and its loot bag. A record whose id
// has no row gives empty texts and zeros.
class MonsterVO : public ICharacterVO, public IBagOwnerVO, public std::enable_shared_from_this<MonsterVO> {
public:
    // Subscribers get the health lost, as a positive number.
    using ChangeHandler = ::ChangeHandler<int>;

    explicit MonsterVO(std::shared_ptr<proto::MonsterProto> proto);

    // IEntityVO and ICharacterVO
    int64_t uuid() const override { return m_Proto ? m_Proto->uuid() : 0; }
    int32_t id() const override { return m_Proto ? m_Proto->id() : 0; }
    std::string path() const override { return m_Config ? m_Config->model : std::string(); }
    std::string name() const override { return m_Config ? m_Config->name : std::string(); }
    std::string minimapicon() const override { return m_Config ? m_Config->minimapicon : std::string(); }
    std::string minimapdeadicon() const override {
        return m_Config ? m_Config->minimapdeadicon : std::string();
    }
    std::string minimapspecial() const override { return std::string(); }
    // Releases the bag and forgets the record and the row.
    void Destroy() override;
    std::shared_ptr<const CharacterDD> data() const override { return m_Config; }
    // A loss never takes health below 0 and tells the subscribers what was lost; a gain has no ceiling.
    void AddHealth(int value) override;
    bool isDead() const override { return health() <= 0; }
    int view() const override { return m_Config ? m_Config->view : 0; }
    float range() const override { return m_Config ? static_cast<float>(m_Config->range) : 0.0f; }
    int health() const override { return m_Proto ? m_Proto->health() : 0; }
    int maxHealth() const override { return m_Config ? m_Config->health : 0; }
    int attack() const override { return m_Config ? m_Config->attack : 0; }
    int defense() const override { return m_Config ? m_Config->defense : 0; }

    // IBagOwnerVO
    bool hasBag() const override { return m_Bag.has(); }
    std::shared_ptr<IBagVO> bag() const override { return m_Bag.get(); }
    void AddBag(const std::shared_ptr<proto::BagProto>& proto) override { m_Bag.Add(proto); }
    void RemoveBag() override { m_Bag.Remove(); }

    const std::shared_ptr<proto::MonsterProto>& proto() const { return m_Proto; }
    const std::shared_ptr<const MonsterDD>& config() const { return m_Config; }
    void setConfig(std::shared_ptr<const MonsterDD> value) { m_Config = std::move(value); }
    Int2 position() const { return m_Position; }
    void setPosition(Int2 value) { m_Position = value; }
    const std::optional<proto::Vector2Proto>& offset() const { return m_Offset; }
    void setOffset(std::optional<proto::Vector2Proto> value) { m_Offset = std::move(value); }
    glm::vec3 deathPositioin() const { return m_DeathPositioin; }
    void setDeathPositioin(glm::vec3 value) { m_DeathPositioin = value; }
    float angle() const { return m_Proto ? m_Proto->angle() : 0.0f; }

    ChangeHandler onHealthChange;

private:
    std::shared_ptr<proto::MonsterProto> m_Proto;
    std::shared_ptr<const MonsterDD> m_Config;
    Int2 m_Position;
    std::optional<proto::Vector2Proto> m_Offset;
    glm::vec3 m_DeathPositioin{0.0f};
    BagHolder m_Bag;
};
