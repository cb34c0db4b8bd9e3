/*
 * Checks lookup by path and by name, world values composed through parents, sibling order, and
 * world values that are kept between reads. Most tests build a small tree and compare against
 * values worked out by hand. The parameterised test instead reads a child's values, changes
 * something above it and compares them with those of a newly instantiated copy of the tree. A
 * value left over from before the change would then differ from the copy's.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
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
    // A path given to GameObject::Find begins with the root's own name, while Transform::Find
    // starts below the transform it is called on. A bare name also finds a nested object.
    EXPECT_EQ(GameObject::Find("UICanvas/Hud/Btn"), &btn);
    EXPECT_EQ(GameObject::Find("Btn"), &btn);
    // Only the parent is switched off; the button is hidden from the lookup because it is inactive
    // through its parent.
    hud.SetActive(false);
    EXPECT_EQ(GameObject::Find("Btn"), nullptr) << "inactive objects are not found by name";
}

TEST_F(TransformTest, DeepLookupWalksDepthFirstAndTakesTheFirstOfAName) {
    GameObject& root = GameObject::Create("Bip001");
    GameObject& spine = GameObject::Create("Spine", &root.transform());
    GameObject& deep = GameObject::Create("Hand", &GameObject::Create("Arm", &spine.transform()).transform());
    GameObject::Create("Hand", &root.transform());  // a shallower one, but later in child order
    GameObject& hidden = GameObject::Create("Tail", &root.transform());
    hidden.SetActive(false);
    EXPECT_EQ(root.transform().FindDeep("Bip001"), &root.transform()) << "the root first";
    // The search goes down through Spine and Arm before it looks at the next child of the root, so
    // it meets the deeper Hand first.
    EXPECT_EQ(root.transform().FindDeep("Hand"), &deep.transform());
    EXPECT_EQ(root.transform().FindDeep("Tail"), &hidden.transform()) << "inactive ones too";
    EXPECT_EQ(root.transform().FindDeep("Arm/Hand"), nullptr) << "a name, not a path";
    EXPECT_EQ(root.transform().FindDeep(""), nullptr);
}

TEST_F(TransformTest, WorldValuesComposeAndReparentingKeepsWorldPosition) {
    GameObject& parent = GameObject::Create("p");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("c", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});
    const glm::vec3 world = child.transform().position();
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then
    // moved by the parent's (10, 0, 0) to give (12, 0, 0).
    EXPECT_TRUE(glm::all(glm::epsilonEqual(world, glm::vec3(12, 0, 0), 1e-4f)));

    child.transform().SetParent(nullptr);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.transform().position(), world, 1e-4f)));
    // The parent's scale of 2 moves into the child's own local scale, so its size in the world
    // stays the same without a parent.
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
    // a is a child of p, so this would close a loop. The call changes nothing and p stays a root.
    p.transform().SetParent(&a.transform());
    EXPECT_EQ(p.transform().parent(), nullptr) << "a parent cannot move under its own child";
    // p has two children; an index past the end gives null.
    EXPECT_EQ(p.transform().GetChild(5), nullptr);
}

namespace {
// grand -> parent -> child, with rects, turned and scaled along the way.
struct Chain {
    GameObject* grand;
    GameObject* parent;
    GameObject* child;
};

Chain MakeChain() {
    GameObject& grand = GameObject::CreateWith<ui::RectTransform>("grand");
    GameObject& parent = GameObject::CreateWith<ui::RectTransform>("parent", &grand.transform());
    GameObject& child = GameObject::CreateWith<ui::RectTransform>("child", &parent.transform());
    grand.transform().setLocalPosition({5, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 30});
    // The turn and the uneven scale sit on the same object, so the child's matrices mix both and
    // depend on more than its position.
    parent.transform().setLocalScale({2, 1, 1});
    child.transform().setLocalPosition({1, 2, 3});
    auto& rect = static_cast<ui::RectTransform&>(child.transform());
    // Anchors from corner to corner tie the child's rect to its parent's size, so a resize above
    // it has to reach its rect too.
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    return {&grand, &parent, &child};
}

// Walks up from `t` and puts each name in front, leaving out the root's own as Transform::Find
// expects: from grand to child it gives "parent/child". `root` must be `t` or one of its
// ancestors, or the walk runs past the top.
std::string PathBelow(const Transform& root, const Transform& t) {
    std::string path;
    for (const Transform* p = &t; p != &root; p = p->parent())
        path = path.empty() ? p->gameObject().name() : p->gameObject().name() + "/" + path;
    return path;
}

struct ChainChange {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(Chain&)> change;
};

class KeptWorldValuesTest : public testing_support::EngineTest,
                            public testing::WithParamInterface<ChainChange> {};
}  // namespace

// The child's world values are read (and kept), something above it changes, and they must equal those of a
// copy of its tree made afterwards, whose values nobody has read yet.
TEST_P(KeptWorldValuesTest, KeptValuesEqualThoseOfAFreshCopyAfterAnyChangeAbove) {
    Chain chain = MakeChain();
    const auto& k = static_cast<const ui::RectTransform&>(chain.child->transform());
    (void)k.position(), (void)k.rotation(), (void)k.worldToLocalMatrix(), (void)k.rect();

    GetParam().change(chain);
    // Looked up after the change, which may have put a new object on top of the chain or made the
    // child a root itself.
    Transform* root = chain.child->transform().root();
    GameObject& copy = Instantiate(root->gameObject());
    // When the child is the root there is no path below it, and the copy itself is the
    // counterpart.
    const Transform* found = &k == root ? &copy.transform() : copy.transform().Find(PathBelow(*root, k));
    ASSERT_NE(found, nullptr);
    const auto& f = static_cast<const ui::RectTransform&>(*found);
    // Compared exactly, with no tolerance: the copy starts from the same local values, so the same
    // sums must give the same floats.
    EXPECT_EQ(k.position(), f.position());
    EXPECT_EQ(k.rotation(), f.rotation());
    EXPECT_EQ(k.localToWorldMatrix(), f.localToWorldMatrix());
    EXPECT_EQ(k.worldToLocalMatrix(), f.worldToLocalMatrix());
    EXPECT_EQ(k.TransformPoint({1, 1, 1}), f.TransformPoint({1, 1, 1}));
    EXPECT_EQ(k.rect().size(), f.rect().size());
}

// Each case touches a different level or kind of value. The last one takes the child out of the
// chain, which exercises the branch where the child is its own root.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptWorldValuesTest,
    testing::Values(ChainChange{"GrandMoved",
                                [](Chain& c) {
                                    c.grand->transform().setLocalPosition({-3, 7, 1});
                                }},
                    ChainChange{"GrandTurned",
                                [](Chain& c) {
                                    c.grand->transform().setLocalEulerAngles({10, 20, 0});
                                }},
                    ChainChange{"ParentScaled",
                                [](Chain& c) {
                                    c.parent->transform().setLocalScale({1, 3, 1});
                                }},
                    ChainChange{
                        "GrandResized",
                        [](Chain& c) {
                            // Changes the top's size and the parent's anchor together, so the
                            // child's rect has to follow changes made on two levels.
                            static_cast<ui::RectTransform&>(c.grand->transform()).setSizeDelta({300, 40});
                            static_cast<ui::RectTransform&>(c.parent->transform()).setAnchorMax({1, 1});
                        }},
                    ChainChange{"ParentReparented",
                                [](Chain& c) {
                                    // The new top replaces grand above the parent, so the copy is
                                    // made from `other` and the child is found in it as
                                    // "parent/child".
                                    GameObject& other = GameObject::Create("other");
                                    other.transform().setLocalPosition({0, -4, 0});
                                    c.parent->transform().SetParent(&other.transform(), false);
                                }},
                    ChainChange{"ChildToTheRoot", [](Chain& c) { c.child->transform().SetParent(nullptr); }}),
    [](const testing::TestParamInfo<ChainChange>& info) { return std::string(info.param.name); });
