#pragma once

#include <gtest/gtest.h>

#include "config/FieldConfig.h"
#include "game/Account.h"
#include "scene/GameScene.h"
#include "scene/WorldManager.h"
#include "support/scene/PackedSceneTest.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIWorld.h"
#include "ui/meta/UIWorldHud.h"

namespace scene_test {

// Fields of the small world map below, all on the x axis from the home.
inline constexpr int kHome = 100;        // at the origin
inline constexpr int kForest = 102;      // 10 units away, guided
inline constexpr int kFar = 103;         // 100 units away
inline constexpr int kNoModel = 104;     // on the map without a model
inline constexpr int kBadPlace = 105;    // position "12|13"
inline constexpr int kBunker = 107;      // off the map, no model
inline constexpr int kNotANumber = 106;  // position "x|y|z"
inline constexpr int kNowhere = 108;     // no position

// A logged-in player (standing on the home, 100 energy, 50 coins) over the fake server, and the world map's
// scene, field models and hud layouts packed into the built-in assets.
class WorldMapTest : public PackedSceneTest {
protected:
    void SetUp() override {
        PackedSceneTest::SetUp();
        FieldConfig::Instance().Initialize(R"({"fields":[
            {"id":100,"name":"Home","scenePath":"home/home.scene","model":"map/home.model","isHome":true,
             "inWorld":true,"position":"0|0|0","scale":"1|1|1"},
            {"id":102,"name":"Forest","scenePath":"field/forest.scene","model":"map/forest.model","inWorld":true,
             "needGuide":1,"position":"10|0|0","scale":"2|2|2"},
            {"id":103,"name":"Far","scenePath":"field/far.scene","model":"map/far.model","inWorld":true,
             "position":"100|0|0","scale":"1|1|1"},
            {"id":104,"name":"Bare","scenePath":"field/bare.scene","model":"","inWorld":true,"position":"5|0|5"},
            {"id":105,"name":"Odd","scenePath":"field/odd.scene","model":"map/forest.model","inWorld":true,
             "position":"12|13"},
            {"id":106,"name":"Odder","scenePath":"field/odder.scene","model":"map/far.model","inWorld":true,
             "position":"x|y|z"},
            {"id":108,"name":"Nowhere","scenePath":"field/nowhere.scene","model":"map/far.model","inWorld":true},
            {"id":107,"name":"Bunker","scenePath":"bunker/b1.scene","model":""}]})");
        const char* model =
            R"({"name":"Field","components":[{"type":"BoxCollider","properties":{"size":[4,4,4]}}]})";
        content.Add("scene/yewai/yewai_v004.scene", R"({"roots":[{"name":"MapGround"}]})")
            .Add("model/map/home.prefab", model)
            .Add("model/map/forest.prefab", model)
            .Add("model/map/far.prefab", model)
            .Add("ui/window/uiloading.prefab", R"({"name":"UILoading","layer":5})")
            .Add("ui/window/uiworld.prefab", R"({"name":"UIWorld","layer":5})")
            .Add("ui/widget/uipointeritem.prefab", R"({"name":"UIPointerItem","layer":5})")
            .Add("ui/widget/uiworldhud.prefab", R"({"name":"UIWorldHud","layer":5,"children":[
                {"name":"speedUpTip","components":[{"type":"Image"},{"type":"Button"}],"children":[
                    {"name":"speedUp","components":[{"type":"Text"}]},
                    {"name":"energyIcon","components":[{"type":"Image"}]},
                    {"name":"energy","components":[{"type":"Text"}]}]},
                {"name":"destination","children":[{"name":"leftTime","components":[{"type":"Text"}]}]}]})");
        ASSERT_NO_FATAL_FAILURE(Install());
        Account::Instance().OnLogin(game_test::LoginReply());
    }

    // Enters the world map and steps until it has loaded and its window is open.
    void EnterWorldMap() {
        world().EnterWorld();
        ASSERT_TRUE(StepUntil(
            [] { return !GameScene::Instance().loading() && UIManager::Instance().isUIShow<UIWorld>(); }));
        // The huds' layouts.
        ASSERT_TRUE(StepUntil([] {
            for (int id : {kHome, kForest, kFar})
                if (!world().hud(id) || !world().hud(id)->ready()) return false;
            return true;
        }));
    }

    static WorldManager& world() { return WorldManager::Instance(); }
    static Account& account() { return Account::Instance(); }
};

}  // namespace scene_test
