#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "framework/GameConst.h"
#include "framework/pool/PoolManager.h"
#include "framework/save/ClassSaveObjectAttribute.h"
#include "framework/save/DataSaveFile.h"
#include "framework/save/DataSaveItem.h"
#include "framework/save/DataSaveItemPool.h"
#include "framework/save/DataSaveObject.h"
#include "framework/save/DataSaveParser.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

namespace {

using Table = SaveValue::Table;
using List = SaveValue::List;

// A little game state: a player with a backpack of items, equipment by slot, and a bag that points back to
// its owner.
class Item : public DataSaveObject {
public:
    Item(int id, std::string name) : id(id), name(std::move(name)) {}
    void Parse(const SaveValue& data) override {
        id = static_cast<int>(data.Find("id")->integer().value_or(0));
        name = *data.Find("name")->text();
    }
    SaveValue SaveObject() override {
        ++saves;
        return Table{{"id", id}, {"name", name}};
    }
    int id;
    std::string name;
    int saves = 0;
};

class Player;

class Bag : public DataSaveObject {
public:
    void Parse(const SaveValue& data) override {
        capacity = static_cast<int>(data.Find("capacity")->integer().value_or(0));
        for (const SaveValue& entry : *data.Find("items")->list()) {
            items.push_back(std::make_shared<Item>(0, ""));
            items.back()->Parse(entry);
        }
    }
    SaveValue SaveObject() override { return Table{{"capacity", capacity}}; }
    int capacity = 0;
    std::vector<std::shared_ptr<Item>> items;
    std::weak_ptr<Player> owner;
};

class Player : public DataSaveObject {
public:
    void Parse(const SaveValue& data) override {
        level = static_cast<int>(data.Find("mainData")->integer().value_or(0));
        backpack = std::make_shared<Bag>();
        backpack->Parse(*data.Find("backpack"));
        for (const auto& [slot, entry] : *data.Find("equips")->table()) {
            auto item = std::make_shared<Item>(0, "");
            item->Parse(entry);
            // The same object under two parents comes back as one object.
            for (const auto& carried : backpack->items)
                if (carried->id == item->id) item = carried;
            equips[std::stoi(slot)] = item;
        }
    }
    // A number of its own: beside the children it reads back as "mainData".
    SaveValue SaveObject() override { return level; }
    int level = 0;
    std::shared_ptr<Bag> backpack;
    std::map<int, std::shared_ptr<Item>> equips;
};

// A value of its own and no children.
class Score : public DataSaveObject {
public:
    void Parse(const SaveValue& data) override { points = static_cast<int>(data.integer().value_or(0)); }
    SaveValue SaveObject() override { return points; }
    int points = 3;
};

class Hero : public Player {
public:
    std::shared_ptr<Item> trophy;
};

class DataSaveItemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PoolManager::Reset();
        ClassSaveObjectAttribute::Reset();
        ClassSaveObjectAttribute::Declare<Item, DataSaveObject>();
        ClassSaveObjectAttribute::Declare<Score, DataSaveObject>();
        ClassSaveObjectAttribute::Declare<Bag, DataSaveObject>()
            .Member("items", &Bag::items)
            .Member("owner", &Bag::owner);
        ClassSaveObjectAttribute::Declare<Player, DataSaveObject>()
            .Member("backpack", &Player::backpack)
            .Member("equips", &Player::equips);
        ClassSaveObjectAttribute::Declare<Hero, Player>().Member("trophy", &Hero::trophy);
    }
    void TearDown() override {
        DataSaveItemPool::Clear();
        ClassSaveObjectAttribute::Reset();
        PoolManager::Reset();
        GameConst::Reload();
        EngineTest::TearDown();
    }

    // A hero whose axe is both carried and equipped, and whose backpack knows its owner.
    std::shared_ptr<Hero> MakeHero() {
        auto hero = std::make_shared<Hero>();
        hero->level = 12;
        hero->backpack = std::make_shared<Bag>();
        hero->backpack->capacity = 20;
        hero->backpack->owner = hero;
        axe = std::make_shared<Item>(1, "stone axe");
        rope = std::make_shared<Item>(2, "rope");
        hero->backpack->items = {axe, nullptr, rope};
        hero->equips = {{3, axe}};
        return hero;
    }
    static SaveValue Expected(int level, int capacity) {
        const SaveValue axe = Table{{"id", 1}, {"name", "stone axe"}};
        const SaveValue rope = Table{{"id", 2}, {"name", "rope"}};
        return Table{
            {"mainData", level},
            {"backpack", Table{{"capacity", capacity}, {"items", List{axe, rope}}, {"owner", nullptr}}},
            {"equips", Table{{"3", axe}}}};
    }
    void UseSampleSettings() {
        const auto sample =
            engine::FileUtil::ReadAll(testing_support::SourceDir() / "settings" / "settings.json");
        ASSERT_TRUE(sample);
        ASSERT_TRUE(engine::FileUtil::WriteAtomically(tempPath() / GameConst::kSettingsFile, *sample));
        GameConst::Reload();
    }

    std::shared_ptr<Item> axe;
    std::shared_ptr<Item> rope;
};

TEST_F(DataSaveItemTest, ATreeOfObjectsSavesWithEveryKindOfChild) {
    auto hero = MakeHero();
    const auto root = DataSaveItemPool::GetSaveItem(hero);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Save(), Expected(12, 20));  // the back reference reads as null; no trophy yet
    // One item per object: the axe under two parents, the hero once more through its backpack's owner.
    EXPECT_EQ(DataSaveItemPool::size(), 4u);
    EXPECT_EQ(DataSaveItemPool::Count(DataSaveItemPool::Find(axe.get()).get()), 2);
    EXPECT_EQ(DataSaveItemPool::Count(root.get()), 2);
}

TEST_F(DataSaveItemTest, OnlyTheChangedPathIsRebuilt) {
    auto hero = MakeHero();
    const auto root = DataSaveItemPool::GetSaveItem(hero);
    const SaveValue first = root->Save();
    const SaveValue again = root->Save();
    EXPECT_EQ(again.table(), first.table()) << "nothing changed: the same tree";
    EXPECT_EQ(axe->saves, 1);

    rope->name = "long rope";
    rope->Save();
    EXPECT_TRUE(root->needSave());
    const SaveValue changed = root->Save();
    EXPECT_EQ(*changed.Find("backpack")->Find("items")->list()->at(1).Find("name")->text(), "long rope");
    EXPECT_EQ(axe->saves, 1) << "a sibling keeps its value";
    EXPECT_EQ(rope->saves, 2);
    EXPECT_EQ(changed.Find("equips")->Find("3")->table(), first.Find("equips")->Find("3")->table())
        << "an untouched subtree is shared";
    EXPECT_NE(changed.Find("backpack")->table(), first.Find("backpack")->table());
    EXPECT_EQ(*first.Find("backpack")->Find("items")->list()->at(1).Find("name")->text(), "rope")
        << "the earlier tree stays as it was";
}

TEST_F(DataSaveItemTest, ListAndDictionaryChangesTrackTheirChildren) {
    auto hero = MakeHero();
    const auto root = DataSaveItemPool::GetSaveItem(hero);
    root->Save();
    const auto bagItem = DataSaveItemPool::Find(hero->backpack.get());
    const auto ropeItem = DataSaveItemPool::Find(rope.get());

    // The rope leaves the backpack: its item goes back to the pool.
    hero->backpack->items = {axe};
    hero->backpack->ChangeSaveObjectList("items", 1, -1, nullptr);
    EXPECT_FALSE(DataSaveItemPool::Find(rope.get()));
    EXPECT_FALSE(ropeItem->target());
    // Out of range changes nothing.
    hero->backpack->ChangeSaveObjectList("items", 5, 9, rope);
    hero->backpack->ChangeSaveObjectList("nothing", 0, 0, rope);
    EXPECT_EQ(bagItem->listSub().at("items").size(), 1u);

    // A new item under another key; the axe is replaced under its own key and keeps its other parent.
    auto torch = std::make_shared<Item>(4, "torch");
    hero->equips[5] = torch;
    hero->ChangeSaveObjectHash("equips", std::nullopt, "5", torch);
    hero->equips[3] = rope;
    hero->ChangeSaveObjectHash("equips", "3", "3", rope);
    EXPECT_EQ(DataSaveItemPool::Count(DataSaveItemPool::Find(axe.get()).get()), 1);
    const SaveValue saved = root->Save();
    EXPECT_EQ(*saved.Find("equips")->Find("5")->Find("name")->text(), "torch");
    EXPECT_EQ(*saved.Find("equips")->Find("3")->Find("name")->text(), "rope");
    EXPECT_EQ(saved.Find("backpack")->Find("items")->list()->size(), 1u);

    // An entry set under a key that holds another child gives that child back.
    const auto torchItem = DataSaveItemPool::Find(torch.get());
    hero->ChangeSaveObjectHash("equips", "9", "5", axe);
    EXPECT_FALSE(DataSaveItemPool::Find(torch.get()));
    EXPECT_FALSE(torchItem->target());
    EXPECT_EQ(DataSaveItemPool::Count(DataSaveItemPool::Find(axe.get()).get()), 2);
}

TEST_F(DataSaveItemTest, FieldChangesReplaceWholeMembers) {
    auto hero = MakeHero();
    const auto root = DataSaveItemPool::GetSaveItem(hero);
    root->Save();
    // A single child that was empty at first is tracked once it is set.
    auto skull = std::make_shared<Item>(9, "skull");
    hero->trophy = skull;
    hero->ChangeSaveObjectField("trophy", std::shared_ptr<DataSaveObject>(skull));
    EXPECT_EQ(*root->Save().Find("trophy")->Find("name")->text(), "skull");

    // A new list that keeps one of the old children keeps tracking it.
    auto bag = hero->backpack;
    bag->items = {rope};
    bag->ChangeSaveObjectField("items", SaveObjectList{rope});
    EXPECT_TRUE(DataSaveItemPool::Find(rope.get()));
    rope->name = "frayed rope";
    rope->Save();
    EXPECT_TRUE(root->needSave());
    EXPECT_EQ(*root->Save().Find("backpack")->Find("items")->list()->at(0).Find("name")->text(),
              "frayed rope");

    // A member set to something it cannot hold stops being saved.
    hero->ChangeSaveObjectField("equips", SaveMember{});
    hero->ChangeSaveObjectField("trophy", SaveMember{});
    const SaveValue saved = root->Save();
    EXPECT_FALSE(saved.Find("equips"));
    EXPECT_FALSE(saved.Find("trophy"));
    EXPECT_FALSE(DataSaveItemPool::Find(skull.get()));
}

TEST_F(DataSaveItemTest, OwnValuesTargetsAndReleases) {
    engine::Log::Capture log;
    // A number alone is the value itself.
    const auto item = DataSaveItemPool::GetSaveItem(std::make_shared<Score>());
    EXPECT_EQ(item->Save(), SaveValue(3));

    // A second target: a warning, then a clean start.
    item->InitTarget(std::make_shared<Item>(5, "flint"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DataSaveItem Warning: has target!"));
    EXPECT_EQ(item->Save(), (SaveValue(Table{{"id", 5}, {"name", "flint"}})));

    // Without a target: the error line and null.
    DataSaveItem lost;
    EXPECT_TRUE(lost.Save().isNull());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DataSaveItem Error:"));

    // Everything given back returns to the pool; items bound by a back reference go with Clear.
    const auto root = DataSaveItemPool::GetSaveItem(MakeHero());
    DataSaveItemPool::Recycl(root);
    EXPECT_GT(DataSaveItemPool::size(), 0u);
    DataSaveItemPool::Clear();
    EXPECT_EQ(DataSaveItemPool::size(), 0u);
    auto lone = std::make_shared<Item>(1, "a");
    DataSaveItemPool::Recycl(DataSaveItemPool::GetSaveItem(lone));
    EXPECT_FALSE(DataSaveItemPool::Find(lone.get()));
    EXPECT_EQ(lone->SaveEvent.empty(), true) << "nothing listens to a released object";
}

TEST_F(DataSaveItemTest, ASaveNameUsedTwiceInAClassChainIsAnError) {
    engine::Log::Capture log;
    ClassSaveObjectAttribute::Declare<Hero, Player>()
        .Member("backpack", &Hero::trophy)
        .Member("x", &Hero::trophy)
        .Member("x", &Hero::trophy);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the save name x is used twice"));
    auto hero = MakeHero();
    hero->trophy = std::make_shared<Item>(9, "skull");
    const auto root = DataSaveItemPool::GetSaveItem(hero);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the save name backpack is used twice"));
    // The most derived class goes first.
    EXPECT_EQ(*root->Save().Find("backpack")->Find("name")->text(), "skull");
}

// The whole road: objects saved to a file under the key of the sample settings, read back into an equal tree
// and equal objects, and refused under a wrong key or after damage.
TEST_F(DataSaveItemTest, AGameSavedToAFileReadsBackAndRefusesDamage) {
    UseSampleSettings();
    auto hero = MakeHero();
    const auto root = DataSaveItemPool::GetSaveItem(hero);
    const SaveValue saved = root->Save();
    const auto written = DataSaveFile::Save("hero.sav", saved);
    ASSERT_TRUE(written.ok()) << written.error();

    const auto read = DataSaveFile::Load("hero.sav");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), saved);
    auto restored = std::make_shared<Hero>();
    restored->Parse(read.value());
    restored->backpack->owner = restored;
    EXPECT_EQ(restored->backpack->items.size(), 2u);
    EXPECT_EQ(restored->equips.at(3), restored->backpack->items.at(0));
    EXPECT_EQ(DataSaveItemPool::GetSaveItem(restored)->Save(), saved);

    const std::string text = *engine::FileUtil::ReadAll(written.value());
    std::string damaged = text;
    damaged[text.size() / 3] = damaged[text.size() / 3] == 'A' ? 'B' : 'A';
    ASSERT_TRUE(engine::FileUtil::WriteAtomically(written.value(), damaged));
    EXPECT_FALSE(DataSaveFile::Load("hero.sav").ok());
    EXPECT_FALSE(DataSaveParser::Parse(text, "0000000000000000").ok());
}

}  // namespace
