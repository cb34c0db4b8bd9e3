/*
 * Supplies test doubles for a scene, a monster, a container's data, a view and an entity. They
 * answer with fixed or constructor-given values, so a test needs no model and no server record.
 * FakeBoxVO holds a real BagVO, which lets bag code run against it unchanged. FakeEntity takes its
 * data and view ready-made, and either may be null.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "entity/Entity.h"
#include "entity/IEntity.h"
#include "entity/IEntityView.h"
#include "entity/Monster.h"
#include "game/BagVO.h"
#include "game/IBagOwnerVO.h"
#include "game/IEntityVO.h"
#include "scene/BaseScene.h"

namespace game_test {

class FakeScene : public BaseScene {
public:
    explicit FakeScene(SceneType type = SceneType::Normal) : m_Type(type) {}
    SceneType type() const override { return m_Type; }

private:
    SceneType m_Type;
};

// A monster that counts the visits ended on it.
class FakeMonster : public Monster {
public:
    using Monster::Monster;
    // Replaces Monster's own handling without calling it, so a visit's end leaves only the count
    // behind.
    void OnVisitExit(IEntity*) override { ++visitExits; }
    int visitExits = 0;
};

// A scene container's data: a box that may hold a bag.
class FakeBoxVO : public IEntityVO, public IBagOwnerVO {
public:
    explicit FakeBoxVO(int64_t uuid) : m_Uuid(uuid) {}
    int64_t uuid() const override { return m_Uuid; }
    int32_t id() const override { return 1; }
    std::string path() const override { return {}; }
    std::string name() const override { return "box"; }
    std::string minimapicon() const override { return {}; }
    std::string minimapdeadicon() const override { return {}; }
    std::string minimapspecial() const override { return {}; }
    void Destroy() override { RemoveBag(); }

    bool hasBag() const override { return m_Bag != nullptr; }
    std::shared_ptr<IBagVO> bag() const override { return m_Bag; }
    // The first record creates the bag and later ones update that same object, so pointers handed
    // out by bag() stay current.
    void AddBag(const std::shared_ptr<proto::BagProto>& proto) override {
        if (m_Bag) {
            m_Bag->Update(proto);
            return;
        }
        m_Bag = std::make_shared<BagVO>(proto);
    }
    // The bag is destroyed explicitly because dropping this pointer would not end it while others
    // share it. Calling this without a bag is harmless, so Destroy may follow an earlier removal.
    void RemoveBag() override {
        if (m_Bag) m_Bag->Destroy();
        m_Bag = nullptr;
    }
    // A bag made from a uuid and a bag id, without a server record.
    void SetBareBag(int bagId) { m_Bag = std::make_shared<BagVO>(m_Uuid, bagId); }

private:
    int64_t m_Uuid;
    // Null means the box has no bag, which is what hasBag() reports.
    std::shared_ptr<BagVO> m_Bag;
};

class FakeView : public IEntityView {
public:
    explicit FakeView(const std::string& name) : m_Object(&engine::GameObject::Create(name)) {}
    bool ready() const override { return true; }
    engine::GameObject* gameObject() const override { return m_Object.get(); }
    // Gives null instead of dereferencing when the reference holds no object.
    engine::Transform* transform() const override {
        return m_Object.get() ? &m_Object->transform() : nullptr;
    }
    void Init(const std::shared_ptr<IEntityVO>&) override {}
    void LookAt(const glm::vec3&) override {}
    void LookAt(float, float) override {}
    // Leaves the game object alone, so a test can still inspect it afterwards.
    void Destroy() override {}

private:
    engine::Ref<engine::GameObject> m_Object;
};

// An entity whose uuid need not come from its data, which may be null.
class FakeEntity : public Entity {
public:
    // The uuid is passed separately and never read from `data`. Without a `view` argument, view()
    // returns null.
    FakeEntity(int64_t uuid, std::shared_ptr<IEntityVO> data, std::unique_ptr<IEntityView> view = nullptr)
        : Entity(std::move(data)), m_Uuid(uuid), m_View(std::move(view)) {}
    IEntityView* view() const override { return m_View.get(); }
    int id() const override { return 0; }
    int64_t uuid() const override { return m_Uuid; }

protected:
    // Empty because the view is fixed at construction.
    void CreateView() override {}

private:
    int64_t m_Uuid;
    std::unique_ptr<IEntityView> m_View;
};

}  // namespace game_test
