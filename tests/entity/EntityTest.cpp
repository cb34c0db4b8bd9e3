/*
 * Checks the life of an entity: the hooks run by Create, the numbering, the view that borrows its
 * model from a pool, and the ring shown while it is visited. Create builds the object completely
 * and then calls the hooks, Init hands over the record that names the model, and Destroy runs the
 * closing hooks and gives model and ring back. Ids come from a counter shared by all entities, so
 * they are compared with the value read at the start of the test.
 */
#include "support/entity/EntityTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "entity/Carrier.h"
#include "entity/ContainerView.h"
#include "entity/Entity.h"
#include "entity/Widget.h"
#include "framework/Layers.h"
#include "scene/ParticleEffect.h"
#include "scene/ResourceVO.h"

namespace {

// A kind whose hooks read what its own constructor set, and note the order they ran in.
class Probe : public Container {
public:
    // The tag stands in for any field of a subclass. Hooks called from a base constructor would
    // run before it is set and would not reach the overrides below at all.
    explicit Probe(std::string tag) : m_Tag(std::move(tag)) {}

    std::vector<std::string> calls;

protected:
    void CreateView() override {
        calls.push_back("CreateView " + m_Tag);
        // Ownership of the view passes to the entity. The id must already be assigned at this
        // point, because it becomes part of the root object's name.
        SetView(std::make_unique<ContainerView>("ProbeView", id()));
    }
    void AddEvent() override { calls.push_back("AddEvent " + m_Tag); }
    void RemoveEvent() override { calls.push_back("RemoveEvent"); }
    void OnDestroy() override {
        calls.push_back("OnDestroy");
        // Calls on to the base so that the override adds to the teardown instead of replacing it.
        Container::OnDestroy();
    }

private:
    std::string m_Tag;
};

// The wick sits two levels down and has a layer of its own, to show that loading the model does
// not flatten the layers of nested children.
constexpr const char* kLamp = R"({"name": "Lamp", "children": [
  {"name": "Shade", "children": [{"name": "Wick", "layer": 14}, {"name": "Glass"}]}]})";

class EntityModelTest : public entity_test::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        AddSample({"effect"}).AddLayout("model/entity/lamp.prefab", kLamp).Install();
    }
    // A record that only names its model.
    static std::shared_ptr<ResourceVO> Record(const std::string& model) {
        // The config row is attached by hand, so no resource table has to be loaded for these
        // tests.
        auto record = std::make_shared<ResourceVO>(std::make_shared<proto::ResourceProto>());
        auto row = std::make_shared<ResourceDD>();
        row->model = model;
        record->setConfig(row);
        return record;
    }
    // Goes through the view without a check, so it must not be used on an entity that has none,
    // such as a Widget.
    static engine::GameObject& Root(const IEntity& entity) { return *entity.view()->gameObject(); }
};

TEST_F(EntityModelTest, CreateRunsTheHooksOnTheWholeObjectAndIdsCountUpNeverReused) {
    // Holds the id that the next entity will get. It is not reset between tests, so a fixed number
    // would depend on which tests ran before.
    const int first = Entity::ID_NUMBER;
    auto probe = Entity::Create<Probe>("built");
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"CreateView built", "AddEvent built"}))
        << "the subclass's hooks see its constructor's fields, view first";
    EXPECT_EQ(probe->id(), first);
    EXPECT_EQ(Root(*probe).name(), "ProbeView_" + std::to_string(first));

    auto plain = Entity::Create<Carrier>();
    EXPECT_EQ(plain->id(), first + 1);
    EXPECT_EQ(Root(*plain).name(), "ContainerView_" + std::to_string(first + 1));
    EXPECT_EQ(Entity::Create<Widget>()->view(), nullptr) << "a widget has no view";

    probe->calls.clear();
    probe->Destroy();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"RemoveEvent", "OnDestroy"}));
    EXPECT_EQ(probe->id(), 0);
    EXPECT_EQ(probe->view(), nullptr);
    EXPECT_EQ(probe->uuid(), 0);
    // The probe took first, the carrier first + 1 and the widget first + 2. Though the probe is
    // destroyed and the widget already released, the next one gets first + 3.
    EXPECT_EQ(Entity::Create<Carrier>()->id(), first + 3) << "ids are never reused";
}

TEST_F(EntityModelTest, TheViewTakesItsModelFromThePoolAndGivesItBack) {
    auto entity = Entity::Create<Carrier>();
    EXPECT_FALSE(entity->view()->ready());
    entity->Init(Record("entity/lamp.model"));
    auto* view = dynamic_cast<ContainerView*>(entity->view());
    ASSERT_TRUE(view->ready());
    engine::GameObject* model = view->instance();
    EXPECT_EQ(model->transform().parent(), view->transform());
    EXPECT_EQ(model->transform().Find("Shade/Wick")->gameObject().layer(), Layers::LittleGirl)
        << "layer 14 keeps its own";

    // The model is a child of the view's root, so it must be moved to the pool container before
    // the root goes, or it would be destroyed along with it.
    entity->Destroy();
    Frames(1);
    const engine::Ref<engine::GameObject> pooled(model);
    ASSERT_NE(pooled.get(), nullptr) << "the model lives on in its pool";
    EXPECT_EQ(pooled->transform().parent(), &PoolManager::poolContainer().transform());
    EXPECT_EQ(engine::GameObject::Find("ContainerView_" + std::to_string(entity->id())), nullptr);
}

TEST_F(EntityModelTest, AViewWithoutAModelStandsAndIsNotReady) {
    for (const char* path : {"", "entity/none.model"}) {
        // A new capture for each path, so that the warning for the empty one cannot satisfy the
        // check for the missing model.
        engine::Log::Capture log;
        auto entity = Entity::Create<Carrier>();
        entity->Init(Record(path));
        EXPECT_FALSE(entity->view()->ready()) << path;
        EXPECT_NE(entity->view()->gameObject(), nullptr) << path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no model at")) << path;
        entity->Destroy();
    }
}

TEST_F(EntityModelTest, LookAtTurnsTheRootAboutTheVerticalAxisOnly) {
    auto entity = Entity::Create<Carrier>();
    engine::Transform& root = *entity->view()->transform();
    // Seen from (1, 1) on the ground, the point at x 1, z 5 lies along +z, whatever its height.
    // The call with two numbers takes x and z, so (4, 1) lies along +x. For (1, 1) the direction
    // has no length and gives no heading, so the old one is kept.
    root.setPosition({1.0f, 2.0f, 1.0f});
    entity->view()->LookAt(glm::vec3(1.0f, 50.0f, 5.0f));
    EXPECT_NEAR(root.eulerAngles().x, 0.0f, 1e-3f) << "the height of the point does not tilt it";
    EXPECT_NEAR(root.forward().z, 1.0f, 1e-4f);
    entity->view()->LookAt(4.0f, 1.0f);
    EXPECT_NEAR(root.forward().x, 1.0f, 1e-4f);
    entity->view()->LookAt(1.0f, 1.0f);
    EXPECT_NEAR(root.forward().x, 1.0f, 1e-4f) << "its own spot leaves it as it was";
}

// A container whose ring is 2.5 wide.
class WideCrate : public Carrier {
public:
    // Becomes the ring's x and z scale; its height stays at 1.
    float visitEffectRange() const override { return 2.5f; }
};

TEST_F(EntityModelTest, TheVisitRingIsSizedByTheKindAndKeptUntilTheVisitEnds) {
    auto crate = Entity::Create<WideCrate>();
    // The visitor may be null: showing and removing the ring does not need it.
    crate->OnVisitEnter(nullptr);
    ParticleEffect* ring = crate->visitRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->transform().parent(), crate->view()->transform());
    EXPECT_EQ(ring->transform().localScale(), glm::vec3(2.5f, 1.0f, 2.5f));
    EXPECT_EQ(ring->transform().localPosition(), glm::vec3(0.0f, 0.1f, 0.0f));
    EXPECT_TRUE(ring->gameObject().activeSelf());
    crate->AddVisitEffect();
    EXPECT_EQ(crate->visitRing(), ring) << "a second call reuses the ring";

    crate->OnVisitExit(nullptr);
    EXPECT_EQ(crate->visitRing(), nullptr);
    EXPECT_TRUE(ring->returned());
    // The ring is already gone here, so a second removal must find nothing to do.
    crate->RemoveVisitEffect();

    // With no ring present a reset makes a new one, which is then left in place to see that
    // Destroy returns it.
    crate->ResetVisitEffect();
    ring = crate->visitRing();
    ASSERT_NE(ring, nullptr);
    crate->Destroy();
    EXPECT_TRUE(ring->returned()) << "destroying the container takes its ring away";
}

}  // namespace
