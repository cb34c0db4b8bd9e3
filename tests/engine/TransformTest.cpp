#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, PathLookupFollowsNamesAndFailsOnAnyMissingStep) {
    GameObject& root = GameObject::Create("UICanvas");
    GameObject& hud = GameObject::Create("Hud", &root.transform());
    GameObject& btn = GameObject::Create("Btn", &hud.transform());
    EXPECT_EQ(root.transform().Find("Hud/Btn"), &btn.transform());
    EXPECT_EQ(root.transform().Find("Hud"), &hud.transform());
    EXPECT_EQ(root.transform().Find("Hud/Nope"), nullptr);
    EXPECT_EQ(root.transform().Find("Nope/Btn"), nullptr);
    EXPECT_EQ(root.transform().Find(""), &root.transform());
    EXPECT_EQ(GameObject::Find("UICanvas/Hud/Btn"), &btn);
    EXPECT_EQ(GameObject::Find("Btn"), &btn);
    hud.SetActive(false);
    EXPECT_EQ(GameObject::Find("Btn"), nullptr) << "inactive objects are not found by name";
}

TEST_F(TransformTest, WorldValuesComposeAndReparentingKeepsWorldPosition) {
    GameObject& parent = GameObject::Create("p");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("c", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});
    const glm::vec3 world = child.transform().position();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(world, glm::vec3(12, 0, 0), 1e-4f)));

    child.transform().SetParent(nullptr);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.transform().position(), world, 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.transform().localScale(), glm::vec3(2, 2, 2), 1e-4f)));
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(TransformTest, SiblingOrderAndCyclesAreRefused) {
    GameObject& p = GameObject::Create("p");
    GameObject& a = GameObject::Create("a", &p.transform());
    GameObject& b = GameObject::Create("b", &p.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(p.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    p.transform().SetParent(&a.transform());
    EXPECT_EQ(p.transform().parent(), nullptr) << "a parent cannot move under its own child";
    EXPECT_EQ(p.transform().GetChild(5), nullptr);
}
