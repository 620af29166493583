#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HandleList.h"

using namespace engine;

namespace {

// Three components that hold the same references and copy them three different ways. Each
// points at a child of its object (inside the cloned tree) and at an object outside it.
struct CopiedByConstructor : Component {
    Handle<GameObject> inside;
    Handle<GameObject> outside;
    std::vector<Handle<GameObject>> many;
};

struct CopiedByAssignment : Component {
    Handle<GameObject> inside;
    Handle<GameObject> outside;
    std::vector<Handle<GameObject>> many;
    CopiedByAssignment() = default;
    CopiedByAssignment(const CopiedByAssignment& o) : Component(o) {
        inside = o.inside;
        outside = o.outside;
        many = o.many;
    }
};

struct CopiedThroughTemporary : Component {
    Handle<GameObject> inside;
    Handle<GameObject> outside;
    std::vector<Handle<GameObject>> many;
    CopiedThroughTemporary() = default;
    CopiedThroughTemporary(const CopiedThroughTemporary& o) : Component(o) {
        inside = Pass(o.inside);
        outside = Pass(o.outside);
        // Grown one by one, so the vector moves its handles as it reallocates.
        for (const auto& h : o.many) many.push_back(Handle<GameObject>(h.Get()));
    }
    // A copy that lives on this frame only, then goes.
    static Handle<GameObject> Pass(Handle<GameObject> h) {
        Handle<GameObject> local = h;
        return local;
    }
};

template <class T>
class CloneHandlesTest : public ::testing::Test {};
using CopyWays = ::testing::Types<CopiedByConstructor, CopiedByAssignment, CopiedThroughTemporary>;
TYPED_TEST_SUITE(CloneHandlesTest, CopyWays);

TYPED_TEST(CloneHandlesTest, HandlesIntoTheTreeFollowTheCloneWhateverTheCopy) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("s");
    GameObject& outside = scene.CreateObject("outside");
    GameObject& root = scene.CreateObject("root");
    GameObject& arm = scene.CreateObject("arm", &root.transform());
    GameObject& leg = scene.CreateObject("leg", &root.transform());
    auto& links = root.AddComponent<TypeParam>();
    links.inside = Handle<GameObject>(arm);
    links.outside = Handle<GameObject>(outside);
    for (GameObject* o : {&arm, &outside, &leg, &root, &arm}) links.many.emplace_back(o);

    GameObject& copy = engine.Instantiate(root);
    auto* cloned = copy.GetComponent<TypeParam>();
    ASSERT_NE(cloned, nullptr);
    GameObject* copyArm = &copy.transform().Find("arm")->gameObject();
    GameObject* copyLeg = &copy.transform().Find("leg")->gameObject();
    EXPECT_EQ(cloned->inside.Get(), copyArm);
    EXPECT_EQ(cloned->outside.Get(), &outside);
    std::vector<GameObject*> many;
    for (const auto& h : cloned->many) many.push_back(h.Get());
    EXPECT_EQ(many, (std::vector<GameObject*>{copyArm, &outside, copyLeg, &copy, copyArm}));
    // The original keeps its own references.
    EXPECT_EQ(links.inside.Get(), &arm);
    EXPECT_EQ(links.many[3].Get(), &root);
}

TEST(CloneFixupsTest, DeadHandlesLeaveTheRecords) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("s");
    GameObject& target = scene.CreateObject("t");
    CloneFixups fixups;
    {
        CloneFixups::CopyScope copying(fixups);
        Handle<GameObject> kept(target);
        {
            Handle<GameObject> temporary = kept;
            Handle<GameObject> assigned;
            assigned = temporary;
        }
        EXPECT_EQ(fixups.recordCount(), 1u);
    }
    EXPECT_EQ(fixups.recordCount(), 0u);
    // Outside a component's copy nothing is recorded.
    Handle<GameObject> later(target);
    EXPECT_EQ(fixups.recordCount(), 0u);
}

// A released entry reads empty at once (an iteration in progress skips it) and the sweep drops
// it while keeping the order of the rest.
TEST(HandleListTest, ReleaseEmptiesInPlaceAndSweepKeepsOrder) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("s");
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    GameObject& c = scene.CreateObject("c");
    HandleList<GameObject> list;
    list.Add(a);
    list.Add(b);
    list.Add(c);
    list.Add(b);
    ASSERT_EQ(list.size(), 3u);
    list.Release(b);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Get(), &a);
    EXPECT_EQ(list[1].Get(), nullptr);
    EXPECT_EQ(list[2].Get(), &c);
    list.Sweep();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), &a);
    EXPECT_EQ(list[1].Get(), &c);
    // Released, it can be added again, at the end.
    list.Add(b);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].Get(), &b);
}

}  // namespace
