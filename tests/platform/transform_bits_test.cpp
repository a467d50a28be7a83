// Unturned, unscaled objects take a shortcut through their world transforms (additions only).
// Whatever a level does, the shortcut must give what the general formulas give, to the bit:
// runs are replayed and compared exactly, and a follower's "is it on its slot" test compares
// bits. Each case works the general formulas out here by hand and compares bits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"

using namespace pf;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool sameOrBothNaN(float a, float b) { return sameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

void expectBits(Vec3 got, Vec3 want, const char* what) {
    EXPECT_TRUE(sameOrBothNaN(got.x, want.x) && sameOrBothNaN(got.y, want.y) && sameOrBothNaN(got.z, want.z))
        << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x << ", "
        << want.y << ", " << want.z << ")";
}

// The general formulas, as a turned or scaled parent goes through them.
Vec3 generalWorld(const SceneObject& parent, Vec3 local) {
    return parent.position() + parent.rotation() * scaleEach(parent.worldScale(), local);
}
Vec3 generalLocal(const SceneObject& parent, Vec3 world) {
    return parent.rotation().inverse() * (world - parent.position());
}

}  // namespace

TEST(TransformBits, UnturnedObjectsGiveTheGeneralFormulasBitsForEveryKindOfNumber) {
    const Vec3 parentPlaces[] = {{0, 0, 0}, {3.3f, -0.f, 1e7f}, {-0.f, 2.5e-39f, -123.456f}};
    const Vec3 locals[] = {
        {0, 0, 0},         {-0.f, 0, 0},          {0, -0.f, -0.f},   {1.5f, 0, -2.25f}, {-8.76f, 0, 3.1f},
        {1e-45f, -1e-45f, 0}, {3e38f, -3e38f, 1}, {kInf, 0, 1},      {0, -kInf, 0},     {kNaN, 1, 2},
        {0.1f, 0.2f, 0.3f},
    };
    for (Vec3 place : parentPlaces)
        for (Vec3 local : locals) {
            Engine e;
            SceneObject& parent = e.world.create("Group");
            SceneObject& child = e.world.create("Member", &parent);
            auto* box = child.add<BoxVolume>();
            box->center = {0, 0.9f, -0.f};
            box->size = {0.5f, -1.8f, 0.5f};
            parent.setPosition(place);
            child.setLocalPosition(local);
            ASSERT_TRUE(parent.plainInWorld());

            const Vec3 want = generalWorld(parent, local);
            expectBits(child.position(), want, "position");
            expectBits(parent.toWorld(local), want, "toWorld");
            expectBits(parent.toLocal(want), generalLocal(parent, want), "toLocal");
            // The box's bounds as the general case works them out: centre and half size
            // through the world scale (no turn to enclose), then the world position.
            const Vec3 s = child.worldScale();
            const Vec3 h{std::fabs(s.x * box->size.x) * 0.5f, std::fabs(s.y * box->size.y) * 0.5f,
                         std::fabs(s.z * box->size.z) * 0.5f};
            const Vec3 c = scaleEach(s, box->center);
            Vec3 lo, hi;
            box->bounds(lo, hi);
            expectBits(lo, want + c - h, "bounds low");
            expectBits(hi, want + c + h, "bounds high");
        }
}

TEST(TransformBits, TurningOrScalingAnAncestorLeavesTheShortcutAndComingBackReturnsToIt) {
    Engine e;
    SceneObject& rig = e.world.create("Rig");
    SceneObject& group = e.world.create("Group", &rig);
    SceneObject& member = e.world.create("Member", &group);
    member.setLocalPosition({2, 0, -1});
    rig.setPosition({0, 0, 50});
    EXPECT_TRUE(member.plainInWorld());
    expectBits(member.position(), {2, 0, 49}, "plain");

    rig.setEuler({0, 90, 0});
    EXPECT_FALSE(member.plainInWorld());
    expectBits(member.position(), generalWorld(group, member.localPosition()), "turned");
    EXPECT_NEAR(member.position().x, -1, 1e-5f);

    rig.setEuler({0, 0, 0});
    group.setLocalScale({2, 2, 2});
    EXPECT_FALSE(member.plainInWorld());
    EXPECT_FLOAT_EQ(member.worldScale().x, 2);
    expectBits(member.position(), generalWorld(group, member.localPosition()), "scaled");

    group.setLocalScale({1, 1, 1});
    EXPECT_TRUE(member.plainInWorld());
    EXPECT_FLOAT_EQ(member.worldScale().x, 1);
    // Moved under a turned parent keeping its world place: it takes the opposite local turn.
    SceneObject& turned = e.world.create("Turned");
    turned.setEuler({0, 45, 0});
    member.setParent(&turned, true);
    EXPECT_FALSE(member.plainInWorld());
    expectBits(member.position(), generalWorld(turned, member.localPosition()), "reparented");
}
