/*
 * Enters the sample home with records read from a JSON file and checks the entities that result:
 * their classes, pooled models, layers, places and the return of the models on leaving. The
 * records serve twice, as the server's answer to the entry and as the source of the expected
 * counts. Each test goes through EnterHome, which queues that answer before asking for the scene
 * and waits until the map id changes. Installing the content and logging in must come first, and
 * the scene is destroyed before the base fixture is torn down.
 */
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "entity/BasePlayer.h"
#include "entity/EntityView.h"
#include "entity/Player.h"
#include "entity/Resource.h"
#include "entity/build/Building.h"
#include "entity/build/Furniture.h"
#include "entity/build/Produce.h"
#include "framework/Layers.h"
#include "framework/Tags.h"
#include "framework/pool/PoolManager.h"
#include "game/Account.h"
#include "scene/HomeScene.h"
#include "scene/HomeboxVO.h"
#include "scene/SceneManager.h"
#include "support/SourceDir.h"
#include "support/scene/PackedSceneTest.h"

namespace {

using proto::Message;

// These uuids must match entries in the home records file, since the tests look entities up by
// them and use the result directly.
constexpr int64_t kFloor = 1001;  // tile (12, 12)
constexpr int64_t kWall = 1019;   // on the +x side of tile (14, 12)
constexpr int64_t kBed = 2001;    // plain furniture
constexpr int64_t kBox = 2002;    // storage box
constexpr int64_t kFire = 2003;   // production station

// Every object of a model tree, depth first.
void Walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
    visit(object);
    // The child list is read while it is walked, so a visitor must not add, remove or reorder
    // children.
    for (int i = 0; i < object.transform().childCount(); ++i)
        Walk(object.transform().GetChild(i)->gameObject(), visit);
}

// Gives null when the entity's view is of another class or absent, so callers either check the
// result or rely on the home's entities having this view.
EntityView* ViewOf(const IEntity& entity) {
    return dynamic_cast<EntityView*>(entity.view());
}

// The sample content pack with its tables loaded as the client loads them, a logged-in player, and the
// sample home's records as the server's answer to the entry.
class SampleHomeTest : public scene_test::PackedSceneTest {
protected:
    void SetUp() override {
        PackedSceneTest::SetUp();
        SceneManager::Instance();  // the scene's component types
        ASSERT_NO_FATAL_FAILURE(InstallSampleWithTables());
        Account::Instance().OnLogin(game_test::LoginReply());
        // Parsing fails on malformed text and on field names the message does not know, so a
        // records file that no longer fits the protocol stops the test here.
        const auto status = google::protobuf::util::JsonStringToMessage(
            testing_support::ReadSourceFile("content/records/home.json"), &records);
        ASSERT_TRUE(status.ok()) << status.ToString();
    }
    void TearDown() override {
        SceneManager::Instance().DestroyCurrentScene();
        PackedSceneTest::TearDown();
    }

    // The wait uses EXPECT because ASSERT cannot be used in a function that returns a value.
    BaseScene& EnterHome() {
        server.Answer<Message::CS_EnterScene>(records);
        scenes.EnterHome();
        EXPECT_TRUE(StepUntil([this] { return scenes.m_CurrentMapId == 100; }));
        return *scenes.scene();
    }

    Message::SC_EnterScene records;
    SceneManager& scenes = SceneManager::Instance();
};

TEST_F(SampleHomeTest, ThePlayerResourcesAndStructuresStandWithPooledModelsOnTheirLayers) {
    // Capturing has to begin before the home is entered, as the warnings about missing models
    // would come up during loading.
    engine::Log::Capture log;
    BaseScene& home = EnterHome();
    ASSERT_NE(dynamic_cast<HomeScene*>(&home), nullptr);
    for (const char* view : {"StructureView", "ContainerView"})
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, view)) << "every model of the home loads";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Layout"));
    ASSERT_GT(records.resources_size(), 0);
    // The extra 1 is the player, who is not among the three record lists.
    ASSERT_EQ(home.entitys().size(),
              static_cast<size_t>(1 + records.resources_size() + records.buildings_size() +
                                  records.furnitures_size()));

    struct Kind {
        const char* name;
        int layer;
        bool interactive;
        int count = 0;
    };
    Kind player{"player", Layers::Creature, false}, building{"building", Layers::Building, false},
        furniture{"furniture", Layers::Furniture, true}, resource{"resource", Layers::Default, true};
    for (const auto& entity : home.entitys()) {
        // The pointer stays null for an entity of no expected class, and the assertion below then
        // reports its uuid instead of counting it wrongly.
        Kind* kind = nullptr;
        if (dynamic_cast<Player*>(entity.get()))
            kind = &player;
        else if (dynamic_cast<Building*>(entity.get()))
            kind = &building;
        else if (dynamic_cast<Furniture*>(entity.get()))
            kind = &furniture;
        else if (dynamic_cast<Resource*>(entity.get()))
            kind = &resource;
        ASSERT_NE(kind, nullptr) << "uuid " << entity->uuid();
        SCOPED_TRACE(std::string(kind->name) + " " + std::to_string(entity->uuid()));
        ++kind->count;
        EntityView* view = ViewOf(*entity);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->ready());
        // The model is the pool's, counted out under the record's path.
        const ActivePoolInfo* pooled = PoolManager::FindActivePoolInfo(PoolObject(view->instance()));
        ASSERT_NE(pooled, nullptr);
        EXPECT_EQ(pooled->id, entity->data()->path());
        EXPECT_TRUE(view->instance()->transform().IsChildOf(*view->transform()));
        Walk(*view->instance(), [&](engine::GameObject& object) {
            // Objects on this layer are exempt because they keep it under any model, as the fire's
            // flame does; the rest of the tree must carry the layer of its kind.
            if (object.layer() != Layers::LittleGirl) {
                EXPECT_EQ(object.layer(), kind->layer) << object.name();
            }
        });
        // A reference cast throws when the entity does not implement IVisit, so this line also
        // demands that interface of each entity.
        EXPECT_EQ(dynamic_cast<IVisit&>(*entity).interactive(), kind->interactive);
    }
    EXPECT_EQ(player.count, 1);
    EXPECT_EQ(building.count, records.buildings_size());
    EXPECT_EQ(furniture.count, records.furnitures_size());
    EXPECT_EQ(resource.count, records.resources_size());

    const auto self = BasePlayer::self();
    ASSERT_TRUE(self);
    EXPECT_EQ(home.FindEntity(self->uuid()), self);
    EXPECT_TRUE(ViewOf(*self)->gameObject()->CompareTag(Tags::Player));
}

TEST_F(SampleHomeTest, StructuresStandOnTheirTilesAndFurnitureFollowsItsRecordClass) {
    BaseScene& home = EnterHome();
    const auto root = [&](int64_t uuid) -> engine::Transform& {
        return *home.FindEntity(uuid)->view()->transform();
    };
    EXPECT_TRUE(glm::all(glm::epsilonEqual(root(kFloor).position(), glm::vec3(25, 0, 25), 1e-4f)));
    // Three quarter turns are 270 degrees about up, which take the forward axis (0, 0, 1) to (-1,
    // 0, 0).
    EXPECT_TRUE(glm::all(glm::epsilonEqual(root(kWall).forward(), glm::vec3(-1, 0, 0), 1e-4f)))
        << "three quarter turns: its boards stand on the tile's +x side";

    // Fire and bed are both furniture, but the fire becomes a Produce and the bed does not. The
    // box differs in its data instead, which is a HomeboxVO.
    EXPECT_NE(dynamic_cast<Produce*>(home.FindEntity(kFire).get()), nullptr);
    EXPECT_EQ(dynamic_cast<Produce*>(home.FindEntity(kBed).get()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<HomeboxVO>(home.FindEntity(kBox)->data()), nullptr);
    // The flame keeps its own layer under the station's.
    const engine::Transform* flame = ViewOf(*home.FindEntity(kFire))->instance()->transform().Find("Flame");
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->gameObject().layer(), Layers::LittleGirl);
}

TEST_F(SampleHomeTest, LeavingTheHomeGivesEveryModelBackToItsPool) {
    BaseScene& home = EnterHome();
    // The models are collected before the scene goes, since the entities and views that lead to
    // them are gone afterwards. Views that are not ready are skipped, as they have no model to
    // give back.
    std::vector<PoolObject> models;
    for (const auto& entity : home.entitys())
        if (ViewOf(*entity)->ready()) models.emplace_back(ViewOf(*entity)->instance());
    ASSERT_FALSE(models.empty());
    scenes.DestroyCurrentScene();
    // Parked under the pool's container, or let go where the pool is full.
    const engine::Transform& parked = PoolManager::poolContainer().transform();
    for (const PoolObject& model : models) {
        // A handle whose object is gone gives null here, so that case is tested first and the
        // later checks can follow the pointer.
        const engine::GameObject* object = model.gameObject();
        EXPECT_TRUE(!object || object->destroyPending() || object->transform().parent() == &parked);
    }
    EXPECT_EQ(BasePlayer::self(), nullptr);
}

}  // namespace
