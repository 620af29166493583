/*
 * Exercises ragdolls as animated parts, as limp bodies, as clones of a template, and next to their
 * own character's body and triggers. MakeCharacter builds the same three-part chain for each test,
 * kinematic at first, and the tests switch it with Ragdoll::SetKinematic. Expected values follow
 * from its layout: hips at height 1, chest at 1.5 and head at 2 when the character stands at the
 * origin.
 */
#include "engine/physics/Joint.h"
#include "engine/physics/Ragdoll.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class RagdollTest : public PhysicsTest {
protected:
    // A character: an animated root with a three-part ragdoll (hips, chest, head) under it.
    GameObject& MakeCharacter(Scene& where) {
        GameObject& character = where.CreateObject("character");
        character.transform().SetPosition(Vec3(0, 0, 0));
        // Parent and previous move down the chain together: each part becomes the transform parent
        // of the next and the body its joint connects to. The hips have no previous body, so three
        // parts give two joints.
        Transform* parent = &character.transform();
        Rigidbody* previous = nullptr;
        const char* names[] = {"hips", "chest", "head"};
        for (int i = 0; i < 3; ++i) {
            GameObject& part = where.CreateObject(names[i], parent);
            part.transform().SetLocalPosition(Vec3(0, i == 0 ? 1.0f : 0.5f, 0));
            RigidbodySettings s;
            s.isKinematic = true;
            part.AddComponent<Rigidbody>(s);
            // The capsule runs from the part's origin to 0.5 above it, which is where the next
            // part begins.
            part.AddComponent<CapsuleCollider>(CapsuleColliderSettings{Vec3(0, 0.25f, 0), 0.15f, 0.5f, 1, false});
            if (previous) {
                JointSettings js;
                js.axis = Vec3(0, 1, 0);
                part.AddComponent<Joint>(js, Handle<Rigidbody>(previous));
            }
            previous = part.GetComponent<Rigidbody>();
            parent = &part.transform();
        }
        // Added once all parts are in place below the character. No part names are given, yet the
        // tests expect three parts with the hips as root.
        character.AddComponent<Ragdoll>();
        return character;
    }
};

TEST_F(RagdollTest, FollowsTheAnimationWhenKinematicAndFallsLimpWhenNot) {
    StaticBox("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false);
    GameObject& character = MakeCharacter(scene);
    auto& ragdoll = *character.GetComponent<Ragdoll>();
    ASSERT_EQ(ragdoll.parts().size(), 3u);
    ASSERT_NE(character.transform().Find("hips"), nullptr);
    EXPECT_EQ(&ragdoll.root()->gameObject(), &character.transform().Find("hips")->gameObject());
    EXPECT_TRUE(ragdoll.isKinematic());

    // Animated: the parts go where the character goes.
    for (int i = 0; i < 20; ++i) {
        character.transform().Translate(Vec3(0, 0, 0.1f), true);
        Step();
    }
    GameObject& head = character.transform().Find("hips/chest/head")->gameObject();
    // Twenty moves of 0.1 carry the character to z = 2. The head keeps its height of 1 + 0.5 + 0.5
    // = 2.
    EXPECT_NEAR(head.transform().position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(head.transform().position().y, 2.0f, 1e-4f);
    EXPECT_EQ(world().jointCount(), 2);

    // Limp: it collapses, and the joints keep the parts together.
    ragdoll.SetKinematic(false);
    EXPECT_FALSE(ragdoll.isKinematic());
    ragdoll.AddForceToRoot(Vec3(0, 0, 2), ForceMode::Impulse);
    Step(200);
    // The head started at height 2, so ending below 1 shows a real collapse and not just a sway.
    EXPECT_LT(head.transform().position().y, 1.0f);
    GameObject& hips = character.transform().Find("hips")->gameObject();
    GameObject& chest = character.transform().Find("hips/chest")->gameObject();
    // Neighbouring parts were built 0.5 apart; the tolerance of 0.1 leaves room for some give in
    // the joints.
    EXPECT_NEAR(glm::distance(hips.transform().position(), chest.transform().position()), 0.5f, 0.1f);
    EXPECT_NEAR(glm::distance(chest.transform().position(), head.transform().position()), 0.5f, 0.1f);
    // The ragdoll went limp at z = 2 and was pushed towards +z, so the hips must have travelled
    // further.
    EXPECT_GT(hips.transform().position().z, 2.0f);

    // Animated again: snaps back to follow.
    ragdoll.SetKinematic(true);
    // The head may have shifted relative to the chest while limp, so its starting offset is
    // restored by hand.
    head.transform().SetLocalPosition(Vec3(0, 0.5f, 0));
    Step(2);
    EXPECT_TRUE(ragdoll.isKinematic());
}

TEST_F(RagdollTest, TemplateClonesCarryTheirOwnJoints) {
    Scene library("templates", -1);
    GameObject& original = MakeCharacter(library);
    GameObject& a = engine.Instantiate(original, scene);
    GameObject& b = engine.Instantiate(original, scene);
    // Moves the second clone away, since both would otherwise stand in the same place.
    b.transform().SetPosition(Vec3(5, 0, 0));
    Step(2);
    // Two clones of three bodies and two joints each. The template's own bodies sit in a separate
    // scene and must not be counted.
    EXPECT_EQ(world().bodyCount(), 6);
    EXPECT_EQ(world().jointCount(), 4);
    Joint* joint = a.transform().Find("hips/chest")->gameObject().GetComponent<Joint>();
    ASSERT_NE(joint, nullptr);
    // The cloned joint must connect to the hips of its own clone, not to those of the template or
    // of the other clone.
    EXPECT_EQ(&joint->connectedBody()->gameObject(), &a.transform().Find("hips")->gameObject());
    EXPECT_EQ(a.GetComponent<Ragdoll>()->parts().size(), 3u);
    EXPECT_EQ(&a.GetComponent<Ragdoll>()->root()->gameObject(), &a.transform().Find("hips")->gameObject());
    Engine::Get().Destroy(a);
    Step(2);
    // Destroying one clone takes its three bodies and two joints with it and leaves the other
    // clone whole.
    EXPECT_EQ(world().bodyCount(), 3);
    EXPECT_EQ(world().jointCount(), 2);
}

// A character's own body wraps its ragdoll: the kinematic parts inside it must not shove it.
TEST_F(RagdollTest, PartsDoNotPushTheBodyOfTheirCharacter) {
    StaticBox("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false);
    GameObject& character = MakeCharacter(scene);
    RigidbodySettings body;
    // Keeps the upright capsule from toppling, so any drift measured below comes from a push and
    // not from a fall.
    body.constraints = kFreezeRotation;
    character.AddComponent<Rigidbody>(body);
    character.AddComponent<CapsuleCollider>(CapsuleColliderSettings{Vec3(0, 1, 0), 0.4f, 2.0f, 1, false});
    // The ground's top and the capsule's lower end are both at y = 0, so the character starts at
    // rest and should stay at the origin.
    Step(120);
    EXPECT_NEAR(character.transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(character.transform().position().y, 0.0f, 0.02f);
    EXPECT_NEAR(character.transform().position().z, 0.0f, 0.01f);

    // Limp, the parts still land on the ground (they only ignore their own character).
    character.GetComponent<Rigidbody>()->SetKinematic(true);
    // The character's own body has just been made kinematic, so it holds its place while the parts
    // drop.
    character.GetComponent<Ragdoll>()->SetKinematic(false);
    Step(200);
    const float hips = character.transform().Find("hips")->position().y;
    // The lower bound catches hips that sank through the ground at y = 0, the upper one hips that
    // never left their starting height of 1.
    EXPECT_GT(hips, -0.1f);
    EXPECT_LT(hips, 1.0f);
}

// A hand's trigger swings across its own character's other parts all the time: only other
// things count.
TEST_F(RagdollTest, APartsTriggerIgnoresItsOwnRagdollButNotOthers) {
    GameObject& character = MakeCharacter(scene);
    GameObject& head = character.transform().Find("hips/chest/head")->gameObject();
    // The hand sits at the head's origin, at height 2. Its box is centred 1 below and is 2 tall,
    // so it covers heights 0 to 2 and with them the hips and chest capsules.
    GameObject& hand = scene.CreateObject("hand", &head.transform());
    // Reaching down over the hips and the chest.
    hand.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0, -1.0f, 0), Vec3(0.6f, 2.0f, 0.6f), true});
    auto& probe = hand.AddComponent<ContactProbe>();
    GameObject& other = MakeCharacter(scene);
    other.transform().SetPosition(Vec3(5, 0, 0));
    Step(5);
    // Both characters use the same part names, so this zero matters: it proves that enters counted
    // later come from the other character.
    EXPECT_EQ(probe.Count("TriggerEnter"), 0);
    // The other character walks in.
    other.transform().SetPosition(Vec3(0.2f, 0, 0));
    Step(2);
    // One enter each from hips and chest. At x = 0.2 with radius 0.15 their capsules reach into
    // the box, which extends to 0.3. The head is left out because its capsule only begins at the
    // box's top.
    EXPECT_EQ(probe.Count("TriggerEnter", "hips") + probe.Count("TriggerEnter", "chest"), 2);
}

}  // namespace
}  // namespace physics_test
