/*
 * Builds buildings and furniture against a small asset pack and checks what their views hold in
 * the scene: name, layer, model instance and tile position. The fixture loads three structure rows
 * but packs a model for just one of them, so the same helpers give both complete structures and
 * ones whose model cannot load. Place and PlaceBuilding number their records from a shared counter
 * and put the entity into a list, which TearDown destroys before the base fixture shuts down.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/StructureConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "entity/build/Building.h"
#include "entity/build/Furniture.h"
#include "entity/build/StructureState.h"
#include "entity/build/StructureUtil.h"
#include "entity/build/StructureView.h"
#include "framework/Layers.h"
#include "scene/BuildingVO.h"
#include "scene/FurnitureVO.h"
#include "support/entity/EntityTest.h"
#include "support/scene/SceneTables.h"

namespace {

using scene_test::BuildingRecord;
using scene_test::FurnitureRecord;

constexpr int kTable = 41;   // a table with a leg
constexpr int kLost = 42;    // furniture whose model is not in the pack
constexpr int kWall = 21;    // a wall whose model is not in the pack
constexpr int kNoRow = 999;  // no row at all

// A table model packed into the built-in assets and the structure rows that name it.
class StructureTest : public entity_test::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        StructureConfig::Instance().Initialize(R"({"structures":[
            {"id":41,"type":"furniture","volume":1,"model":"structure_test/table.model"},
            {"id":42,"type":"furniture","volume":1,"model":"structure_test/lost.model"},
            {"id":21,"type":"base wall","volume":1,"model":"structure_test/wall.model"}]})");
        // Added before Install runs. Leg sits two levels under the root, so the tests can check
        // that hits and layers reach deeper than direct children.
        AddLayout("model/structure_test/table.prefab", R"({"name":"Table","children":[
            {"name":"Top","children":[{"name":"Leg"}]}]})");
        // A fatal failure inside a helper returns from the helper alone; the wrapper ends SetUp
        // too, so no test body runs without its assets.
        ASSERT_NO_FATAL_FAILURE(Install());
    }
    void TearDown() override {
        for (const auto& entity : made) entity->Destroy();
        EntityTest::TearDown();
    }

    // The entity is made from the record, so the id must have a furniture row: TearDown calls
    // Destroy on whatever is in the list.
    std::shared_ptr<Furniture> Place(int id, Int2 at) {
        auto entity = StructureUtil::CreateEntity(StructureUtil::Create(FurnitureRecord(next++, id, at)));
        made.push_back(entity);
        return entity;
    }
    // Unlike in Place, the entity is created before its record, so an id without a row still gives
    // an entity to test.
    std::shared_ptr<Building> PlaceBuilding(int id, Int2 at) {
        auto entity = Entity::Create<Building>();
        entity->Init(StructureUtil::Create(BuildingRecord(next++, id, at)));
        made.push_back(entity);
        return entity;
    }

    std::vector<std::shared_ptr<Structure>> made;
    int64_t next = 1;
};

TEST_F(StructureTest, AStructureIsBornWithItsNamedViewOnTheBuildingLayerInItsDefaultState) {
    // Neither entity gets a record through Init, so the view, its name and the state must exist
    // while ready() is still false.
    for (const std::shared_ptr<Structure>& structure :
         {std::static_pointer_cast<Structure>(Entity::Create<Building>()),
          std::static_pointer_cast<Structure>(Entity::Create<Furniture>())}) {
        // Stored before the assertions, so TearDown destroys it even when one of them leaves the
        // test early.
        made.push_back(structure);
        StructureView* view = structure->structureView();
        ASSERT_NE(view, nullptr) << "made by the factory's second step";
        EXPECT_EQ(view->gameObject()->name(), "StructureView_" + std::to_string(structure->id()));
        EXPECT_EQ(view->gameObject()->layer(), Layers::Building);
        EXPECT_FALSE(view->ready());
        ASSERT_NE(structure->fsm()->CurrentState(), nullptr);
        EXPECT_EQ(structure->fsm()->CurrentState()->Name(), StructureState::Default);
    }
}

TEST_F(StructureTest, ATapCountsForTheStructureWhenItHitsItsModelOrAnythingUnderIt) {
    const auto table = Place(kTable, {2, 2});
    // A second table of the same model shows that Contains goes by the instance and not by the
    // model.
    const auto other = Place(kTable, {3, 3});
    StructureView* view = table->structureView();
    ASSERT_TRUE(view->ready());
    engine::GameObject& model = *view->instance();
    engine::GameObject& stray = engine::GameObject::Create("stray");

    EXPECT_TRUE(view->Contains(model));
    EXPECT_TRUE(view->Contains(model.transform().Find("Top/Leg")->gameObject())) << "a child mesh";
    EXPECT_FALSE(view->Contains(*view->gameObject())) << "the root alone holds no model";
    EXPECT_FALSE(view->Contains(stray));
    EXPECT_FALSE(view->Contains(*other->structureView()->instance()));
    EXPECT_EQ(model.transform().Find("Top/Leg")->gameObject().layer(), Layers::Furniture);
}

TEST_F(StructureTest, AStructureWithoutAModelStandsOnItsTileWithoutOne) {
    struct Case {
        const char* why;
        std::function<std::shared_ptr<Structure>()> make;
        int layer;
        bool interactive;
    };
    const std::vector<Case> cases{
        {"a furniture model not in the pack",
         [this] {
             return Place(kLost, {4, 1});
         },
         Layers::Furniture, true},
        {"a wall model not in the pack",
         [this] {
             return PlaceBuilding(kWall, {4, 1});
         },
         Layers::Building, false},
        {"a building without a row",
         [this] {
             return PlaceBuilding(kNoRow, {4, 1});
         },
         Layers::Building, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Capturing starts before the structure is made, since that is when the missing model or
        // row is logged.
        engine::Log::Capture log;
        const std::shared_ptr<Structure> structure = c.make();
        ASSERT_NE(structure, nullptr);
        StructureView* view = structure->structureView();
        EXPECT_FALSE(view->ready());
        EXPECT_GT(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u) << "logged";
        EXPECT_EQ(view->gameObject()->layer(), c.layer);
        EXPECT_EQ(structure->interactive(), c.interactive);
        EXPECT_FALSE(view->Contains(*view->gameObject()));
        // Tile (4, 1) has its centre at (2 * 4 + 1, 2 * 1 + 1) = (9, 3) on the ground, and a
        // structure without a model must still be put there.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(view->transform()->position(), glm::vec3(9, 0, 3), 1e-4f)));
    }
    // Called directly because Place would store the result, and TearDown dereferences what is
    // stored.
    EXPECT_EQ(StructureUtil::Create(FurnitureRecord(next++, kNoRow, {4, 1})), nullptr)
        << "furniture without a row makes no record, so no entity";
}

}  // namespace
