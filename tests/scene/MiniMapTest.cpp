/*
 * Tests how minimap markers are made for entities, how timers and events show or hide them, and
 * how the minimap camera gets its render target. Data runs from a protobuf record through a value
 * object to MiniMapManager, which hangs marker quads under a view; the tests then read the markers
 * back from that view's children. Ticks and frames are separate clocks: Ticker fires the delayed
 * life check, while Frames lets destruction finish and turns the markers. Pools and assets are
 * shared static state, so the fixture resets them around each test and loads small tables of its
 * own.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "config/MonsterConfig.h"
#include "config/ResourceConfig.h"
#include "config/StructureConfig.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/assets/PngCodec.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"
#include "entity/EntityView.h"
#include "entity/Monster.h"
#include "entity/Resource.h"
#include "framework/EventConst.h"
#include "framework/Layers.h"
#include "framework/assets/AssetManager.h"
#include "framework/pool/PoolManager.h"
#include "game/MonsterVO.h"
#include "scene/BuildingVO.h"
#include "scene/FurnitureVO.h"
#include "scene/MiniMapCameraManager.h"
#include "scene/MiniMapDead.h"
#include "scene/MiniMapLive.h"
#include "scene/MiniMapManager.h"
#include "scene/MiniMapSpecial.h"
#include "scene/ResourceVO.h"
#include "scene/SceneManager.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"
#include "support/assets/AssetList.h"
#include "support/assets/PackedContent.h"
#include "support/game/FakeScene.h"
#include "support/game/GameTestSupport.h"

namespace {

using namespace game_test;

constexpr int kZombie = 600;
constexpr int kCrateRow = 310001;
constexpr int kWall = 20021;
constexpr int kFloor = 20011;
constexpr int kBench = 10041;

// The sample quad model and one icon in the built-in folder; a scene of entities with icons.
class MiniMapTest : public GameTest {
protected:
    // The content must be packed into the built-in folder before the asset list is installed. Of
    // the icons named in the tables, just icon/zombie is packed as a texture; the others have
    // none, and the placement test relies on that difference. The image is 2 by 2 pixels with 4
    // bytes each, hence its 16 bytes.
    void SetUp() override {
        GameTest::SetUp();
        AssetManager::Reset();
        PoolManager::Reset();
        engine::Application::SetStreamingAssetsPath(builtin.path());
        std::string error;
        content
            .Add("model/minimap/minimapquad.prefab",
                 testing_support::TempFolder::Read(testing_support::SourceDir() / "content" / "model" /
                                                   "minimap" / "minimapquad.prefab"))
            .Add("texture/icon/zombie.png",
                 engine::PngCodec::Encode({2, 2, std::vector<std::uint8_t>(16, 9)}, error).value());
        const auto packed = content.PackInto(builtin.path());
        ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
        ASSERT_TRUE(assettest::InstallAssetList([] { Frames(1); }).has_value());
        // A bar separates several icons in one field: this row gives two live markers, icon/zombie
        // and icon/zombie_eye, and one dead marker.
        MonsterConfig::Instance().Initialize(R"({"monsters":[
            {"id":600,"name":"Zombie","health":30,"minimapicon":"icon/zombie|icon/zombie_eye",
             "minimapdeadicon":"icon/zombie_dead"}]})");
        ResourceConfig::Instance().Initialize(R"({"resources":[
            {"id":310001,"type":"box","volume":1,"minimapicon":"icon/crate","minimapspecial":"icon/crate_new"}]})");
        StructureConfig::Instance().Initialize(R"({"structures":[
            {"id":20021,"type":"base wall","volume":1,"minimapicon":"icon/wall"},
            {"id":20011,"type":"base floor","volume":2,"minimapicon":"icon/floor"},
            {"id":10041,"type":"furniture","volume":2,"minimapicon":"icon/bench","minimapspecial":"icon/bench_on"}]})");
        auto owned = std::make_unique<FakeScene>();
        // The raw pointer is taken before the move because owned is empty afterwards. SceneManager
        // owns the scene from then on; this pointer merely borrows it.
        scene = owned.get();
        SceneManager::Instance().setScene(std::move(owned));
    }
    void TearDown() override {
        PoolManager::Reset();
        AssetManager::Reset();
        GameTest::TearDown();
    }

    // Health decides the later life check: the tests pass 30 for a living monster and 0 for a dead
    // one.
    static std::shared_ptr<MonsterVO> Zombie(int64_t uuid, int health) {
        auto record = std::make_shared<proto::MonsterProto>();
        record->set_uuid(uuid);
        record->set_id(kZombie);
        record->set_health(health);
        return std::make_shared<MonsterVO>(record);
    }
    static std::shared_ptr<ResourceVO> Crate(int64_t uuid, bool opened) {
        auto record = std::make_shared<proto::ResourceProto>();
        record->set_uuid(uuid);
        record->set_id(kCrateRow);
        record->set_isopened(opened ? 1 : 0);
        return std::make_shared<ResourceVO>(record);
    }
    // Pairs a value object class with the protobuf record it wraps, so buildings and furniture
    // share one maker. An id that is in no table, such as 999, still gives a value object, but one
    // that leads to no markers.
    template <class VO, class Proto>
    static std::shared_ptr<VO> Structure(int64_t uuid, int id) {
        auto record = std::make_shared<Proto>();
        record->set_uuid(uuid);
        record->set_id(id);
        return std::make_shared<VO>(record);
    }
    // An entity in the scene with its markers made.
    template <class TEntity>
    engine::GameObject& Place(std::shared_ptr<IEntityVO> data) {
        auto entity = Entity::Create<TEntity>(std::move(data));
        scene->AddEntity(entity);
        // The markers become children of this root, so the object returned here is the one that
        // Markers and Shown search later. The entity must have an EntityView with a game object by
        // this point.
        engine::GameObject& root = *dynamic_cast<EntityView*>(entity->view())->gameObject();
        MiniMapManager::Instance().GenerateMiniMapIcon(entity->data(), &root.transform());
        return root;
    }
    engine::GameObject& PlaceZombie(int64_t uuid, int health) { return Place<Monster>(Zombie(uuid, health)); }
    engine::GameObject& PlaceCrate(int64_t uuid, bool opened) { return Place<Resource>(Crate(uuid, opened)); }
    template <class T>
    static std::vector<T*> Markers(const engine::GameObject& view) {
        std::vector<T*> found;
        // The argument true takes in inactive objects, since hidden markers must be found too. A
        // component marked for destruction can still be attached until a frame has run, so it is
        // left out; otherwise a reused quad would report its old marker next to its new one.
        for (T* m : view.GetComponentsInChildren<T>(true))
            if (!m->destroyPending()) found.push_back(m);
        return found;
    }
    // Which of a view's markers show, in child order: "live", "dead", "special"; hidden ones in brackets.
    static std::vector<std::string> Shown(const engine::GameObject& view) {
        std::vector<std::string> shown;
        for (MiniMapGeneral* m : Markers<MiniMapGeneral>(view)) {
            // The type number is the index: 1 is live, 2 dead and 3 special. The brackets depend
            // on the marker's own active flag, so hiding a parent would not change the result.
            static const char* names[] = {"general", "live", "dead", "special"};
            const std::string name = names[m->m_type()];
            shown.push_back(m->gameObject().activeSelf() ? name : "(" + name + ")");
        }
        return shown;
    }
    // One step with time passing is enough to fire the timers started when markers are made.
    // Frames does not fire them, so tests that need the life check must call this as well.
    static void Tick() { Ticker::Tick(16); }

    assettest::PackedContent content;
    testing_support::TempFolder builtin;
    FakeScene* scene = nullptr;
};

// One row of the placement table. The test compares the list with the view's markers index by
// index, so both the order and the length count; an empty list means that no marker may appear.
struct MarkerCase {
    const char* name;
    std::shared_ptr<IEntityVO> data;
    // Per marker in making order: kind, icon, local position, local scale, turn about up (degrees), state.
    struct Marker {
        int type;
        // Read just to decide whether the marker's material should have a texture.
        std::string icon;
        glm::vec3 position;
        glm::vec3 scale;
        float yaw;
        DirectionState state;
        int id;
    };
    std::vector<Marker> markers;
};

}  // namespace

TEST_F(MiniMapTest, MarkersArePlacedSizedAndTurnedByTheKindOfEntity) {
    using M = MarkerCase::Marker;
    const auto N = DirectionState::AlwaysNorth;
    const auto F = DirectionState::Freedom;
    // The rows vary the record class and the table values. The floor and the bench, with volume 2,
    // expect a scale of 5.76, while the crate and the wall, with volume 1, expect 3. The wall is
    // the one row moved sideways, to z = -1, and the crate's special marker lies 0.1 above its
    // live one.
    const std::vector<MarkerCase> cases = {
        {"a monster: two live icons and a dead one",
         Zombie(7, 30),
         {{1, "icon/zombie", {0, 0.2f, 0}, {4, 4, 1}, 0, F, 0},
          {1, "icon/zombie_eye", {0, 0.2f, 0}, {4, 4, 1}, 0, F, 0},
          {2, "icon/zombie_dead", {0, 0.2f, 0}, {4, 4, 1}, 0, N, 0}}},
        {"a crate: live and special, facing north with its id",
         Crate(8, false),
         {{1, "icon/crate", {0, 0.2f, 0}, {3, 3, 1}, -45, N, kCrateRow},
          {3, "icon/crate_new", {0, 0.3f, 0}, {3, 3, 1}, -45, N, kCrateRow}}},
        {"a wall sits on its edge",
         Structure<BuildingVO, proto::BuildingProto>(9, kWall),
         {{1, "icon/wall", {0, 0.2f, -1}, {3, 3, 1}, 45, F, 0}}},
        {"a floor covers its tiles",
         Structure<BuildingVO, proto::BuildingProto>(10, kFloor),
         {{1, "icon/floor", {0, 0.2f, 0}, {5.76f, 5.76f, 1}, 45, F, 0}}},
        {"a furniture sits higher",
         Structure<FurnitureVO, proto::FurnitureProto>(11, kBench),
         {{1, "icon/bench", {0, 0.3f, 0}, {5.76f, 5.76f, 1}, -45, F, 0},
          {3, "icon/bench_on", {0, 0.3f, 0}, {5.76f, 5.76f, 1}, -45, F, 0}}},
        {"no icons, no markers", Structure<BuildingVO, proto::BuildingProto>(12, 999), {}},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& view = engine::GameObject::Create("view");
        // The parent is turned so that local and world values differ. A marker set to -45 degrees
        // in world space would have a local turn of -45 - 30 = -75 and would not match a row's
        // local yaw of -45.
        view.transform().setEulerAngles({0, 30, 0});
        MiniMapManager::Instance().GenerateMiniMapIcon(c.data, &view.transform());
        const auto markers = Markers<MiniMapGeneral>(view);
        // Stops the test on a wrong count, because the loop below indexes the expected list with
        // the same i.
        ASSERT_EQ(markers.size(), c.markers.size());
        for (size_t i = 0; i < markers.size(); ++i) {
            const MiniMapGeneral& m = *markers[i];
            const M& e = c.markers[i];
            const engine::Transform& t = m.transform();
            EXPECT_EQ(m.m_type(), e.type);
            EXPECT_EQ(m.uuid, c.data->uuid());
            EXPECT_EQ(m.id, e.id);
            EXPECT_EQ(m.state, e.state);
            EXPECT_EQ(t.parent(), &view.transform());
            EXPECT_EQ(m.gameObject().layer(), Layers::MiniMap);
            EXPECT_TRUE(m.gameObject().activeSelf());
            EXPECT_NEAR(glm::distance(t.localPosition(), e.position), 0.0f, 0.0001f);
            EXPECT_NEAR(glm::distance(t.localScale(), e.scale), 0.0f, 0.0001f);
            // Quaternion products apply from right to left: the quad is first tipped by 90 degrees
            // about x so that it lies flat, then turned by the row's yaw about the up axis.
            const glm::quat turn = glm::angleAxis(glm::radians(e.yaw), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
            EXPECT_NEAR(glm::distance(t.localRotation() * glm::vec3(0, 0, 1), turn * glm::vec3(0, 0, 1)), 0,
                        0.0001f);
            auto* renderer = m.gameObject().GetComponent<engine::Renderer>();
            ASSERT_NE(renderer, nullptr);
            ASSERT_NE(renderer->sharedMaterial(), nullptr);
            EXPECT_EQ(renderer->sharedMaterial()->shader(), "Mobile/Particles/Alpha Blended");
            // The material exists for every marker, but its texture is null when the icon is not
            // in the packed content, as for icon/zombie_eye. A missing icon therefore does not
            // stop the marker from being made.
            EXPECT_EQ(renderer->sharedMaterial()->mainTexture() != nullptr, e.icon == "icon/zombie");
            auto* collider = m.gameObject().GetComponent<engine::MeshCollider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_FALSE(collider->enabled());
        }
        // Destroying marks the view, and the frame lets the removal finish before the next row
        // builds its own view.
        engine::Destroy(view);
        Frames(1);
    }
}

TEST_F(MiniMapTest, TheFirstTickSettlesMarkersByTheEntitysLife) {
    // All four are placed before time passes, so a single tick settles them together. Health 30
    // hides the dead marker, health 0 hides both live ones, and an opened crate loses its special
    // marker while its live one stays.
    engine::GameObject& living = PlaceZombie(21, 30);
    engine::GameObject& dead = PlaceZombie(22, 0);
    engine::GameObject& closed = PlaceCrate(23, false);
    engine::GameObject& opened = PlaceCrate(24, true);
    EXPECT_EQ(Shown(dead), (std::vector<std::string>{"live", "live", "dead"})) << "all show when made";
    Frames(1);
    Ticker::Tick(0);  // no time passes: nothing fires
    EXPECT_EQ(Shown(dead), (std::vector<std::string>{"live", "live", "dead"}));
    Tick();
    EXPECT_EQ(Shown(living), (std::vector<std::string>{"live", "live", "(dead)"}));
    EXPECT_EQ(Shown(dead), (std::vector<std::string>{"(live)", "(live)", "dead"}));
    EXPECT_EQ(Shown(closed), (std::vector<std::string>{"live", "special"}));
    EXPECT_EQ(Shown(opened), (std::vector<std::string>{"live", "(special)"}));
    // The count is read after a further tick, which leaves room for a fired timer to be cleared on
    // the tick after it ran.
    Tick();
    EXPECT_EQ(Ticker::LiveCount(), 0u) << "each timer went once it fired";
}

TEST_F(MiniMapTest, TheTimerHoldsOnlyTheUuidAndSkipsAnEntityThatIsGone) {
    EventRecorder refreshes(EventConst::MINIMAP_ICON_REFRESH);
    // A weak pointer watches the record without owning it. Once the scene has dropped the monster
    // and the block has released the last local pointer, a record that still lived would have to
    // be held by something else, such as the pending timer.
    std::weak_ptr<IEntityVO> record;
    {
        auto monster = Entity::Create<Monster>(Zombie(31, 0));
        record = monster->data();
        scene->AddEntity(monster);
        engine::GameObject& root = *dynamic_cast<EntityView*>(monster->view())->gameObject();
        MiniMapManager::Instance().GenerateMiniMapIcon(monster->data(), &root.transform());
        scene->RemoveEntity(monster);
        monster->Destroy();
    }
    EXPECT_TRUE(record.expired()) << "the timer does not keep the record alive";
    PlaceZombie(32, 0);
    // Two timers were started, for uuids 31 and 32. The first no longer finds its entity in the
    // scene and sends nothing, so the single refresh recorded is for 32, with life value 1 for
    // dead.
    Tick();
    ASSERT_EQ(refreshes.count(), 1u);
    EXPECT_EQ(refreshes.calls()[0], (Args{int64_t{32}, 1}));
}

namespace {
// One dispatch against three fresh markers, one of each kind, all with uuid 41. Expected
// visibility and expected error are both given, so a rejected message must also leave the markers
// as they were.
struct EventCase {
    const char* name;
    const char* event;
    // A refresh carries uuid and life, where 0 is alive, 1 dead and 2 gone. A visibility event
    // carries uuid, flag and kind, where kind is the marker's type number.
    Args args;
    bool hiddenBefore;               // the three markers start hidden
    std::vector<std::string> shown;  // live, dead, special of uuid 41 afterwards
    const char* logged;              // the error logged, or null
};
}  // namespace

TEST_F(MiniMapTest, MarkersAnswerTheirEventsAndLogMalformedArguments) {
    const char* R = EventConst::MINIMAP_ICON_REFRESH;
    const char* V = EventConst::MINIMAP_ICON_VISIBLE;
    const std::vector<std::string> all = {"live", "dead", "special"};
    // Refresh rows never change the special marker, and an unknown life such as 3 changes nothing
    // and logs nothing. Numbers given as text are accepted, but a fraction such as 1.5 is an
    // error. Visibility touches just the marker whose kind matches: flag 1 shows it and another
    // number hides it, so {41, 7, 1} hides the live marker. Null and too short arguments share one
    // message for visibility but have separate ones for refresh.
    const std::vector<EventCase> cases = {
        {"alive", R, {int64_t{41}, 0}, false, {"live", "(dead)", "special"}, nullptr},
        {"dead", R, {int64_t{41}, 1}, false, {"(live)", "dead", "special"}, nullptr},
        {"gone", R, {int64_t{41}, 2}, false, {"(live)", "(dead)", "special"}, nullptr},
        {"an unknown life value", R, {int64_t{41}, 3}, false, all, nullptr},
        {"numbers as texts", R, {"41", "1"}, false, {"(live)", "dead", "special"}, nullptr},
        {"another uuid", R, {int64_t{42}, 1}, false, all, nullptr},
        {"null arguments", R, nullptr, false, all, "小地图消息刷新有误！！！事件发送的obj为空！！！"},
        {"one entry", R, {int64_t{41}}, false, all, "minimap 传过来的obj 长度小于2！！！！"},
        {"a uuid that is no number", R, {"forty", 1}, false, all, "minimap uuid没传过来！！！"},
        {"a zero uuid", R, {0, 1}, false, all, "minimap uuid没传过来！！！"},
        {"a life that is no number", R, {int64_t{41}, "dead"}, false, all, "miniMap传过来的死亡信息不对！"},
        {"a fraction", R, {int64_t{41}, 1.5}, false, all, "miniMap传过来的死亡信息不对！"},
        {"show only the dead marker", V, {int64_t{41}, 1, 2}, true, {"(live)", "dead", "(special)"}, nullptr},
        {"hide the special marker", V, {int64_t{41}, 0, 3}, false, {"live", "dead", "(special)"}, nullptr},
        {"any flag but 1 hides", V, {int64_t{41}, 7, 1}, false, {"(live)", "dead", "special"}, nullptr},
        {"another uuid's kind", V, {int64_t{42}, 0, 3}, false, all, nullptr},
        {"null visibility", V, nullptr, false, all, "传过来的数组大小小于3"},
        {"two entries", V, {int64_t{41}, 0}, false, all, "传过来的数组大小小于3"},
        {"a bad uuid", V, {"", 0, 3}, false, all, "miniMap传过来的msgUuid消息不对！"},
        {"a zero kind", V, {int64_t{41}, 0, 0}, false, all, "miniMap传过来的type消息不对！"},
        {"a kind that is no number",
         V,
         {int64_t{41}, 0, "special"},
         false,
         all,
         "miniMap传过来的type消息不对！"},
        {"a flag that is no number", V, {int64_t{41}, "no", 3}, false, all, "miniMap传过来的显隐消息不对！"},
        {"an object for the flag",
         V,
         {int64_t{41}, Arg::Object(glm::vec3(1)), 3},
         false,
         all,
         "miniMap传过来的显隐消息不对！"},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& view = engine::GameObject::Create("view");
        // The tag argument carries the marker class into a generic lambda, which reads it back as
        // T; this avoids writing the three creations out.
        auto add = [&view](auto tag, bool hidden) {
            using T = typename decltype(tag)::type;
            engine::GameObject& icon = engine::GameObject::Create("icon", &view.transform());
            icon.AddComponent<T>().uuid = 41;
            // The icon is hidden after its component was added to an active object. The row that
            // shows the dead marker from a hidden start depends on inactive markers still hearing
            // events.
            icon.SetActive(!hidden);
        };
        add(std::type_identity<MiniMapLive>{}, c.hiddenBefore);
        add(std::type_identity<MiniMapDead>{}, c.hiddenBefore);
        add(std::type_identity<MiniMapSpecial>{}, c.hiddenBefore);
        // Capturing starts after the markers exist, so the error count covers the dispatch alone.
        // Handlers run inside Dispatch, which is why the result can be checked without a frame in
        // between.
        engine::Log::Capture log;
        BroadcastEvent::Dispatch(c.event, c.args);
        EXPECT_EQ(Shown(view), c.shown);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        }
        engine::Destroy(view);
        Frames(1);
    }
    EXPECT_EQ(BroadcastEvent::HandlerCount(R), 0u) << "destroyed markers stop listening";
    EXPECT_EQ(BroadcastEvent::HandlerCount(V), 0u);
}

TEST_F(MiniMapTest, AReusedQuadAnswersOnlyForItsNewEntity) {
    engine::GameObject& first = PlaceZombie(51, 30);
    // Child order puts the dead marker last, after the two live ones, so back() is the quad whose
    // first use was as a dead marker.
    std::vector<MiniMapGeneral*> old = Markers<MiniMapGeneral>(first);
    ASSERT_EQ(old.size(), 3u);
    engine::GameObject* quad = &old.back()->gameObject();
    old.back()->gameObject().SetActive(false);  // hidden in its first use
    // Just this quad goes back to the pool; the other two stay with the first zombie. The crate
    // placed next therefore receives it for its first marker, the live one.
    PoolManager::Recycle(PoolObject(quad));
    Frames(1);

    engine::GameObject& second = PlaceCrate(52, false);
    const auto reused = Markers<MiniMapGeneral>(second);
    ASSERT_FALSE(reused.empty());
    engine::GameObject* again = &reused.front()->gameObject();
    EXPECT_EQ(again, quad) << "the pool handed the quad back";
    EXPECT_TRUE(again->activeSelf()) << "a marker shows when made";
    // Life value 2 hides live and dead markers of uuid 51. If the quad's old dead marker were
    // still listening, this event would switch off an object that now belongs to crate 52.
    BroadcastEvent::Dispatch(EventConst::MINIMAP_ICON_REFRESH, Args{int64_t{51}, 2});
    EXPECT_TRUE(again->activeSelf()) << "the dead marker of its first use is dropped at once";
    // The old component stops answering at once but may stay attached until the frame ends, so
    // components are counted only after this frame.
    Frames(1);
    ASSERT_EQ(again->GetComponents<MiniMapGeneral>().size(), 1u);
    EXPECT_EQ(again->GetComponent<MiniMapGeneral>()->uuid, 52);
    EXPECT_EQ(again->GetComponent<MiniMapGeneral>()->m_type(), 1);
}

TEST_F(MiniMapTest, NorthFacingMarkersKeepTheirTurnWhileTheirEntityTurns) {
    engine::GameObject& crate = PlaceCrate(61, false);
    engine::GameObject& zombie = PlaceZombie(62, 30);
    // The entities turn after their markers were made, so a marker that keeps north must correct
    // its rotation during the next frame rather than rely on its starting pose.
    crate.transform().setEulerAngles({0, 70, 0});
    zombie.transform().setEulerAngles({0, 70, 0});
    Frames(1);
    // The matrix columns send x to -x, y to +z and z to +y, which lays the quad flat with its
    // forward axis pointing up. The -45 degree turn then moves its up axis from (0, 0, 1) to about
    // (-0.707, 0, 0.707), and this must hold although the parent is turned by 70 degrees.
    const glm::quat north =
        glm::angleAxis(glm::radians(-45.0f), glm::vec3(0, 1, 0)) *
        glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
    for (MiniMapGeneral* m : Markers<MiniMapGeneral>(crate)) {
        const glm::quat r = m->transform().rotation();
        EXPECT_NEAR(glm::distance(r * glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)), 0, 0.0001f) << "faces the sky";
        EXPECT_NEAR(glm::distance(r * glm::vec3(0, 1, 0), north * glm::vec3(0, 1, 0)), 0, 0.0001f);
    }
    // The first marker is live and follows its entity, the last is dead and keeps north, so one
    // zombie shows both behaviours under the same parent.
    const auto zombieMarkers = Markers<MiniMapGeneral>(zombie);
    const glm::quat live = zombieMarkers.front()->transform().rotation();
    EXPECT_NEAR(glm::distance(live * glm::vec3(0, 1, 0), zombie.transform().rotation() * glm::vec3(0, 0, 1)),
                0, 0.0001f)
        << "a free marker turns with its entity";
    const glm::quat dead = zombieMarkers.back()->transform().rotation();
    EXPECT_NEAR(glm::distance(dead * glm::vec3(0, 1, 0), north * glm::vec3(0, 1, 0)), 0, 0.0001f);
}

TEST_F(MiniMapTest, TheMinimapCameraDrawsIntoATextureOfItsOwnOrTheOneItHas) {
    engine::GameObject& mini = engine::GameObject::Create("MiniCam");
    auto& camera = mini.AddComponent<engine::Camera>();
    // Starting disabled proves that the manager itself switches the camera on once it has made the
    // texture.
    camera.setEnabled(false);
    auto& manager = mini.AddComponent<MiniMapCameraManager>();
    Frames(1);
    const auto& texture = manager.m_renderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(camera.targetTexture(), texture);
    EXPECT_EQ(texture->width(), 512);
    EXPECT_EQ(texture->height(), 512);
    EXPECT_EQ(texture->depth(), 24);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_TRUE(camera.enabled());
    EXPECT_EQ(engine::RenderTexture::active(), texture);
    // The manager asks for this one render. The second camera below also lives through a frame and
    // its count stays 0, so a frame alone does not add to it.
    EXPECT_EQ(camera.renderCount(), 1);

    engine::GameObject& other = engine::GameObject::Create("OtherCam");
    auto& given = other.AddComponent<engine::Camera>();
    auto own = std::make_shared<engine::RenderTexture>(128, 64);
    // The target is set before the manager is added, so the manager finds a texture already there.
    // It must keep that 128 by 64 one and neither replace it nor render into it.
    given.setTargetTexture(own);
    auto& keeper = other.AddComponent<MiniMapCameraManager>();
    Frames(1);
    EXPECT_EQ(keeper.m_renderTexture(), own);
    EXPECT_EQ(given.renderCount(), 0);
}
