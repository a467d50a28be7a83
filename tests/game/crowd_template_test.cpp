// The crowd member template as the game copies it: everything the member's rules reach.
#include <gtest/gtest.h>

#include "game/core/crowd_controller.h"
#include "game/game_registry.h"
#include "platform/anim/animation_player.h"
#include "platform/content/content_loader.h"
#include "platform/engine/engine.h"
#include "platform/look/renderer.h"
#include "platform/look/trail.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace {

// Builds one CrowdMember under a plain parent in a bare engine and inspects the copy without
// stepping a frame, so the checks see the member as instantiation leaves it. Platform and game
// components are both registered before the content is set up, and the template is then loaded by
// name.
TEST(CrowdTemplate, ACopyCarriesEveryPartTheMembersRulesReach) {
    pf::Engine engine;
    pf::Registry registry;
    pf::registerPlatformComponents(registry);
    game::registerGameComponents(registry);
    auto content = pf::setUpContent(engine, registry, RETINUE_CONTENT_DIR);
    pf::SceneObject& group = engine.world.create("CrowdGroup");
    pf::SceneObject& m = engine.world.instantiateAsChild(content->loadTemplate("CrowdMember"), &group);

    // The closing celebration tells a follower from other children of the rig by "crowd" in
    // its name.
    EXPECT_NE(m.name().find("crowd"), std::string::npos) << m.name();
    auto* c = m.get<game::CrowdController>();
    ASSERT_NE(c, nullptr);
    // A reference still aimed at the template's own child would also be non-null, so the field is
    // compared with a lookup made under this copy.
    EXPECT_EQ(c->ps_crowdCombine, m.childNamed("ps_crowdCombine"));  // into this copy
    EXPECT_FALSE(c->ps_crowdCombine->activeSelf());
    EXPECT_NE(m.get<pf::AnimationPlayer>(), nullptr);
    ASSERT_NE(m.get<pf::RigidBody>(), nullptr);
    EXPECT_TRUE(m.get<pf::RigidBody>()->isKinematic());
    ASSERT_NE(m.get<pf::BoxVolume>(), nullptr);
    EXPECT_TRUE(m.get<pf::BoxVolume>()->enabled());

    for (const char* name : {"ps_changeColor 2", "Trail", "ps_fightSmall", "ps_DeadBlue", "gymnist", "Human"})
        EXPECT_NE(m.childNamed(name), nullptr) << name;
    // Two boxes are in play: the member's own starts on, while the one on gymnist has to start
    // off.
    EXPECT_FALSE(m.childNamed("gymnist")->get<pf::BoxVolume>()->enabled());
    EXPECT_FALSE(m.childNamed("ps_DeadBlue")->activeSelf());
    ASSERT_NE(m.childNamed("Trail")->get<pf::Trail>(), nullptr);
    // The trail is present from the start but must not be drawing yet.
    EXPECT_FALSE(m.childNamed("Trail")->get<pf::Trail>()->emitting());
    auto* look = m.childNamed("Human")->get<pf::Renderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->shape, "figure");
}

}  // namespace
