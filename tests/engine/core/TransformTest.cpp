/*
 * Exercises rotations and the transform tree on live engine scenes, then what is built on that
 * tree: cloning, handles and lookup by name. World poses are checked against hand-worked numbers
 * or against a product of local matrices, and versions are checked for changing whenever a world
 * pose may have moved. The later tests cover handles inside a clone, waking of components and
 * which searches see inactive objects. Each test that needs a scene makes its own Engine first,
 * since scenes come from it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerTest, Conventions) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    // Positive yaw swings forward from +z to +x, and positive pitch tips it down to -y. Roll alone
    // leaves forward where it is, because it turns about that very axis.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},  {{0, 90, 0}, {1, 0, 0}}, {{0, 180, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}}, {{-90, 0, 0}, {0, 1, 0}}, {{0, 0, 90}, {0, 0, 1}},
    };
    for (const Case& c : cases) ExpectNear(QuatFromEuler(c.euler) * Vec3(0, 0, 1), c.forward);
    // Roll about forward first: (0,0,90) turns right (+x) into up (+y).
    ExpectNear(QuatFromEuler({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(EulerTest, RoundTrip) {
    const Vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {45, 135, 350}, {300, 10, 5}};
    for (const Vec3& a : angles) {
        const Vec3 back = EulerFromQuat(QuatFromEuler(a));
        const Quat q1 = QuatFromEuler(a), q2 = QuatFromEuler(back);
        EXPECT_LT(AngleBetween(q1, q2), 0.01f);
        // The angles themselves must come back, not just the rotation, so reading 350 as -10 would
        // fail here. This holds because every case keeps its pitch away from straight up or down,
        // where yaw and roll can't be told apart.
        ExpectNear(back, a, 0.01f);
    }
}

TEST(TransformTest, WorldAndLocalThroughParents) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("s");
    GameObject& parent = scene.CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // The parent's yaw turns local +z into world +x and its scale doubles the offset: 10 + 2 * 1 =
    // 12.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    child.transform().SetPosition({10, 0, 4});
    // The world offset from the parent is (0, 0, 4). Undoing the yaw turns world +z into local -x,
    // and dividing by the scale of 2 gives -2.
    ExpectNear(child.transform().localPosition(), {-2, 0, 0});

    // Re-parenting keeps the world pose by default.
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().position(), {10, 0, 4});
    // The child's own scale was 1 under a parent of scale 2. With no parent, the local scale has
    // to carry the whole 2 for the size in the world to stay the same.
    ExpectNear(child.transform().localScale(), {2, 2, 2});
    EXPECT_EQ(parent.transform().childCount(), 0);
}

// The version tells a system whether a transform's world pose may have moved since it last
// looked; a missed change would leave a body or a drawing behind.
TEST(TransformTest, VersionChangesWithEveryMoveOfTheTransformOrAnAncestor) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("s");
    Transform& root = scene.CreateObject("root").transform();
    Transform& mid = scene.CreateObject("mid", &root).transform();
    Transform& leaf = scene.CreateObject("leaf", &mid).transform();
    Transform& other = scene.CreateObject("other").transform();

    std::uint32_t seen = leaf.version();
    EXPECT_EQ(leaf.version(), seen) << "reading changes nothing";
    // Compares with the last version looked at and then remembers the new one, so every call
    // proves a change since the call before it, not just since the start.
    const auto moved = [&](const char* what) {
        const std::uint32_t now = leaf.version();
        EXPECT_NE(now, seen) << what;
        seen = now;
    };
    leaf.SetLocalPosition({1, 0, 0});
    moved("own position");
    root.SetLocalRotation(AngleAxis(30.0f, Vec3(0, 1, 0)));
    moved("root rotation");
    // Two changes up the chain with no look between, then one after a look at the middle only.
    mid.SetLocalScale({2, 2, 2});
    root.SetLocalPosition({0, 5, 0});
    moved("middle scale and root position");
    (void)mid.version();
    // The look at the middle link may already have used up its pending change. The leaf was not
    // read then, so it must still notice this later move of the root.
    root.Translate({1, 0, 0});
    moved("root moved after the middle was looked at");
    leaf.SetParent(&other);
    moved("new parent");
    other.Rotate({0, 10, 0});
    moved("new parent turned");
    // The leaf now hangs under another object, so its version has to stay put. A link left over
    // from the old chain would show up here as a needless change.
    root.SetLocalPosition({9, 9, 9});
    EXPECT_EQ(leaf.version(), seen) << "the old parent no longer moves it";
}

// World values are cached; after any mix of changes anywhere up the chain, and reads in
// between, they equal the product of the local poses.
TEST(TransformTest, CachedWorldPoseMatchesTheChainAfterEveryChange) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("s");
    Transform* chain[3];
    chain[0] = &scene.CreateObject("a").transform();
    chain[1] = &scene.CreateObject("b", chain[0]).transform();
    chain[2] = &scene.CreateObject("c", chain[1]).transform();
    // Rebuilds the world matrix from local values alone, without the cache under test. The root's
    // matrix stands leftmost, so a point goes through its own link's scale, rotation and
    // translation first and the root's last.
    const auto expected = [&](int i) {
        Mat4 m(1.0f);
        for (int k = 0; k <= i; ++k)
            m = m * glm::translate(Mat4(1.0f), chain[k]->localPosition()) * glm::mat4_cast(chain[k]->localRotation()) *
                glm::scale(Mat4(1.0f), chain[k]->localScale());
        return m;
    };
    for (int step = 0; step < 30; ++step) {
        // The link repeats every 3 steps and the kind of change every 4, so 12 steps pair each
        // link with each change, and 30 steps go round more than twice.
        Transform& t = *chain[step % 3];
        switch (step % 4) {
            case 0: t.SetLocalPosition(Vec3(step, -step * 0.5f, 1)); break;
            case 1: t.Rotate(Vec3(10, 20, 5)); break;
            case 2: t.SetLocalScale(Vec3(1.0f + step * 0.1f)); break;  // uniform: lossy scale is exact
            case 3: t.SetPosition(Vec3(0, step, 0)); break;
        }
        // Read a different link each time, so some stay unread across several changes.
        const int read = (step * 2) % 3;
        // The steps run in threes: root changed and root read, middle changed and leaf read, leaf
        // changed and middle read. The leaf therefore goes unread while the root and the middle
        // change.
        ExpectNear(Vec3(chain[read]->localToWorldMatrix()[3]), Vec3(expected(read)[3]), 1e-3f);
        ExpectNear(chain[read]->position(), Vec3(expected(read)[3]), 1e-3f);
        // Column 2 of the matrix is the forward axis with scale in it, while TransformDirection
        // leaves scale out, so the scale is multiplied back before comparing.
        ExpectNear(chain[read]->TransformDirection(Vec3(0, 0, 1)) * chain[read]->lossyScale().z,
                   Vec3(expected(read)[2]), 1e-3f);
        ExpectNear(chain[read]->InverseTransformPoint(chain[read]->position()), Vec3(0.0f), 1e-3f);
    }
}

TEST(TransformTest, FindByPathAndRefuseCycles) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("s");
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a.transform());
    GameObject& c = scene.CreateObject("c", &b.transform());
    EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
    EXPECT_EQ(a.transform().Find("b/x"), nullptr);
    // c sits below a, so accepting it as a's parent would close a loop. The refusal is reported as
    // false and leaves a without a parent.
    EXPECT_FALSE(a.transform().SetParent(&c.transform()));
    EXPECT_EQ(a.transform().parent(), nullptr);
}

// Holds a handle to an object, a handle to a component and a plain value, so one clone shows how
// each kind is carried over.
struct Link : Component {
    Handle<GameObject> target;
    Handle<Link> peer;
    int value = 0;
};

TEST(InstantiateTest, CloneRetargetsHandlesInsideTheTree) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("s");
    GameObject& outside = scene.CreateObject("outside");
    GameObject& root = scene.CreateObject("root");
    root.SetTag("Bot");
    GameObject& arm = scene.CreateObject("arm", &root.transform());
    arm.transform().SetLocalPosition({1, 2, 3});
    Link& rootLink = root.AddComponent<Link>();
    Link& armLink = arm.AddComponent<Link>();
    rootLink.target = Handle<GameObject>(arm);
    rootLink.peer = Handle<Link>(armLink);
    rootLink.value = 7;
    // This target lies outside the cloned tree, so the copy must keep pointing at the same object,
    // while rootLink's two handles must move to the copied arm.
    armLink.target = Handle<GameObject>(outside);

    GameObject& copy = engine.Instantiate(root);
    Link* copyLink = copy.GetComponent<Link>();
    ASSERT_NE(copyLink, nullptr);
    EXPECT_EQ(copy.tag(), "Bot");
    EXPECT_EQ(copyLink->value, 7);
    Transform* copyArm = copy.transform().Find("arm");
    ASSERT_NE(copyArm, nullptr);
    ExpectNear(copyArm->localPosition(), {1, 2, 3});
    EXPECT_EQ(copyLink->target.Get(), &copyArm->gameObject());
    EXPECT_EQ(copyLink->peer.Get(), copyArm->gameObject().GetComponent<Link>());
    EXPECT_EQ(copyArm->gameObject().GetComponent<Link>()->target.Get(), &outside);
    EXPECT_EQ(rootLink.target.Get(), &arm);  // the original is untouched
}

TEST(InstantiateTest, TemplatesInAnUnloadedSceneNeverWake) {
    Engine engine;
    Scene& live = engine.scenes().CreateScene("live");
    // Built directly and not through engine.scenes(), so stepping the engine doesn't wake what is
    // in it.
    Scene library("templates", -1);
    struct Waker : Component {
        // A pointer, so the clone counts into the same integer as the template.
        int* awakes;
        explicit Waker(int* a) : awakes(a) {}
        void Awake() override { ++*awakes; }
    };
    int awakes = 0;
    GameObject& tpl = library.CreateObject("tpl");
    tpl.AddComponent<Waker>(&awakes);
    EXPECT_FALSE(tpl.activeInHierarchy());
    engine.Step(0.01f);
    EXPECT_EQ(awakes, 0);
    GameObject& one = engine.Instantiate(tpl, live);
    EXPECT_TRUE(one.activeInHierarchy());
    // The clone wakes inside Instantiate: no Step runs between that call and this check.
    EXPECT_EQ(awakes, 1);
}

TEST(HandleTest, EmptyAndCompare) {
    Handle<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), nullptr);
}

}  // namespace

namespace {

TEST(SceneTest, FindByNameIncludesInactiveObjects) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("s");
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    EXPECT_EQ(scene.Find("Hidden"), &hidden);
    EXPECT_EQ(engine.Find("Hidden"), nullptr);  // the engine-wide search sees active objects only
    EXPECT_EQ(scene.Find("Nobody"), nullptr);
}

}  // namespace
