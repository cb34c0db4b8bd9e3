/*
 * Checks how a resource on the map, such as a tree, a boulder or a crate, is placed from its
 * record and reacts to visits, hits and its end. Place() builds the record, wraps it in a
 * ResourceVO and hands it to Init(), and the tests then read the view's root and its children. A
 * hit is only requested by DoCollectOnce(); its effect appears when Ticker::Tick() next runs, so
 * the tests drive the ticker by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/ResourceConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "entity/Resource.h"
#include "framework/Ticker.h"
#include "game/CorpseVO.h"
#include "scene/ParticleEffect.h"
#include "scene/ResourceVO.h"
#include "support/entity/EntityTest.h"

namespace {

constexpr int kPine = 30101;     // tree, circle 0, volume 2
constexpr int kOak = 30102;      // tree, circle 3.5
constexpr int kBoulder = 30111;  // bourock
constexpr int kCrate = 30121;    // box, volume 1

bool Same(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

class ResourceTest : public entity_test::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        ResourceConfig::Instance().Initialize(R"({"resources":[
            {"id":30101,"type":"tree","model":"entity/tree.model","volume":2,"circle":0},
            {"id":30102,"type":"tree","model":"entity/tree.model","volume":2,"circle":3.5},
            {"id":30111,"type":"bourock","model":"entity/bourock.model","volume":4,"circle":0},
            {"id":30121,"type":"box","model":"entity/box.model","volume":1,"circle":0}]})");
        AddSample({"model/entity", "effect"}).Install();
    }
    void TearDown() override {
        // Entities go before the base fixture is torn down. The pending-hit test has destroyed its
        // boulder by then, so Destroy() runs a second time on that one.
        for (const auto& resource : made) resource->Destroy();
        EntityTest::TearDown();
    }
    std::shared_ptr<Resource> Place(int id, int x, int y, float angle = 0.0f, int direction = 0) {
        auto record = std::make_shared<proto::ResourceProto>();
        // Counts up from 1 within a test, since made still lacks the new resource at this point;
        // two resources placed by the same test do not share a uuid.
        record->set_uuid(static_cast<int64_t>(made.size()) + 1);
        record->set_id(id);
        record->mutable_position()->set_x(x);
        record->mutable_position()->set_y(y);
        record->set_angle(angle);
        auto vo = std::make_shared<ResourceVO>(record);
        // Set before Init(), which is the call that stands the resource on the map from this
        // record.
        vo->setDirection(direction);
        auto resource = Entity::Create<Resource>();
        resource->Init(vo);
        // Keeps the resource alive until TearDown() even when the caller drops the returned
        // pointer.
        made.push_back(resource);
        return resource;
    }
    static engine::Transform& Root(const Resource& resource) { return *resource.view()->transform(); }
    // Hit effects under the resource's root that are out of their pool.
    static int Effects(const Resource& resource) {
        int count = 0;
        for (engine::Transform* child : Root(resource).children()) {
            const auto* effect = child->gameObject().GetComponent<ParticleEffect>();
            // The height tells hit effects from other particle children of the root. The
            // comparison is exact, so the literal must stay a float: 0.6 as a double would not
            // equal the stored value.
            if (effect && !effect->returned() && child->localPosition().y == 0.6f) ++count;
        }
        return count;
    }

    std::vector<std::shared_ptr<Resource>> made;
};

TEST_F(ResourceTest, AResourceStandsOnItsTileTurnedToItsAngleAndIsVisitable) {
    const auto pine = Place(kPine, 3, 4, 45.0f, 1);
    EXPECT_TRUE(pine->view()->ready());
    // Both axes fit 2 * tile + 2 for this piece of volume 2: 3 gives 8 and 4 gives 10.
    EXPECT_EQ(Root(*pine).position(), glm::vec3(8.0f, 0.0f, 10.0f)) << "tile (3, 4) of a two-tile piece";
    EXPECT_TRUE(Same(Root(*pine).localRotation(), Yaw(45.0f))) << "the free angle replaces the direction";
    EXPECT_TRUE(pine->interactive());
    EXPECT_EQ(Root(*pine).gameObject().layer(), 0);
}

TEST_F(ResourceTest, ARecordWithoutARowOrOfAnotherKindStandsWithoutAModel) {
    engine::Log::Capture log;
    // No config row has this id. The resource can still be visited, with an empty effect name and
    // a range of 1 in place of values from the row.
    const auto stray = Place(99999, 1, 1);
    EXPECT_FALSE(stray->view()->ready());
    EXPECT_TRUE(stray->interactive());
    EXPECT_TRUE(stray->collectEffect().empty());
    EXPECT_FLOAT_EQ(stray->visitEffectRange(), 1.0f);
    // These two calls have no expectation of their own; they must simply return when there is no
    // model to act on.
    stray->DoCollectOnce();
    stray->PlayDieAnim();

    // Not made through Place(), so TearDown() does not know it and the test destroys it itself.
    auto odd = Entity::Create<Resource>();
    odd->Init(std::make_shared<CorpseVO>(nullptr));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a resource"));
    EXPECT_FALSE(odd->interactive());
    odd->Destroy();
}

TEST_F(ResourceTest, TheRingIsTheRowsCircleOrElseTheVolume) {
    struct Case {
        int id;
        float range;
    };
    // The pine's circle is 0, so its volume of 2 is used; the oak's circle of 3.5 wins over its
    // volume of 2; the crate has circle 0 and volume 1.
    for (const Case& c : {Case{kPine, 2.0f}, Case{kOak, 3.5f}, Case{kCrate, 1.0f}}) {
        const auto resource = Place(c.id, 0, 0);
        EXPECT_FLOAT_EQ(resource->visitEffectRange(), c.range) << c.id;
        resource->OnVisitEnter(nullptr);
        ASSERT_NE(resource->visitRing(), nullptr);
        // The range goes into x and z only, so the ring widens over the ground and keeps its
        // height.
        EXPECT_EQ(resource->visitRing()->transform().localScale(), glm::vec3(c.range, 1.0f, c.range)) << c.id;
        resource->OnVisitExit(nullptr);
    }
}

TEST_F(ResourceTest, EachHitShowsTheKindsEffectOneTickLaterAndABoxShowsNone) {
    struct Case {
        int id;
        const char* effect;
    };
    for (const Case& c : {Case{kBoulder, "data/effect/fx_p_mining_01.effect"},
                          Case{kPine, "data/effect/fx_p_lumbering_01.effect"}, Case{kCrate, ""}}) {
        // Resources from earlier turns still stand on the same tile, but Effects() looks only
        // under the root it is given, so their effects are not counted here.
        const auto resource = Place(c.id, 0, 0);
        EXPECT_EQ(resource->collectEffect(), c.effect);
        resource->DoCollectOnce();
        EXPECT_EQ(Effects(*resource), 0) << c.id << ": not before the tick";
        Ticker::Tick(16);
        EXPECT_EQ(Effects(*resource), *c.effect ? 1 : 0) << c.id;
        // A second tick without a new hit must add nothing, which shows that the request was used
        // up by the first.
        Ticker::Tick(16);
        EXPECT_EQ(Effects(*resource), *c.effect ? 1 : 0) << c.id << ": one effect per hit";
    }
}

TEST_F(ResourceTest, AHitPendingWhenTheResourceGoesShowsNothing) {
    const auto boulder = Place(kBoulder, 0, 0);
    // The hit is now waiting for the next tick. Destroying the resource before that tick means the
    // waiting call must not reach for the view, which is null from then on.
    boulder->DoCollectOnce();
    boulder->Destroy();
    Ticker::Tick(16);
    EXPECT_EQ(boulder->view(), nullptr);
}

TEST_F(ResourceTest, TheDieAnimationPlaysOnlyOnAModelWithAnAnimator) {
    const auto pine = Place(kPine, 0, 0);
    pine->PlayDieAnim();
    const auto* animator = Root(*pine).gameObject().GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("die"));
    Place(kBoulder, 0, 0)->PlayDieAnim();  // no animator: nothing
}

}  // namespace
