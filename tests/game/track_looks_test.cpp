// The looks of the track pieces as the game copies them: a diamond the queen takes goes
// away, a saw's blade turns. Only the look: the rules leave both objects as they are.
#include <gtest/gtest.h>

#include "app/session.h"
#include "platform/anim/animation_player.h"
#include "platform/content/content_loader.h"
#include "platform/engine/engine.h"

namespace {

// Loads the real content into a bare engine, so the tests see the templates' own animations with
// no queen or level around them. The loader is kept because copy asks it for each template.
class TrackLooks : public ::testing::Test {
protected:
    TrackLooks() { content = pf::setUpContent(engine, app::componentRegistry(), RETINUE_CONTENT_DIR); }
    pf::SceneObject& copy(const char* name) {
        return engine.world.instantiate(content->loadTemplate(name), {0, 0, 20}, {});
    }
    // The float sum can round to just under the limit and add a frame, so the checks use wide
    // margins rather than exact poses.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) engine.frame(1.f / 60);
    }
    pf::Engine engine;
    std::shared_ptr<pf::ContentLoader> content;
};

TEST_F(TrackLooks, ATakenDiamondShrinksAwayAndStaysGoneWhileAnUntakenOneShows) {
    pf::SceneObject& taken = copy("Diamond");
    pf::SceneObject& waiting = copy("Diamond");
    run(0.5f);
    // World scale includes the parents' scales, so it does not matter which object in the chain
    // shrinks.
    EXPECT_GT(taken.childNamed("Gem")->worldScale().x, 0.9f) << "waiting, the gem shows";
    taken.get<pf::AnimationPlayer>()->play("diamond_get");
    run(0.2f);
    EXPECT_GT(taken.childNamed("Spark1")->worldScale().x, 0.1f) << "sparks fly while it goes";
    // 0.7 s after the start the clip must have ended in its vanished pose.
    run(0.5f);
    EXPECT_LT(taken.childNamed("Gem")->worldScale().x, 1e-4f);
    for (const char* spark : {"Spark1", "Spark2", "Spark3", "Spark4"})
        EXPECT_LT(taken.childNamed(spark)->worldScale().x, 1e-4f) << spark;
    taken.get<pf::AnimationPlayer>()->play("diamond_get");  // a follower touches it later
    run(0.5f);
    EXPECT_LT(taken.childNamed("Gem")->worldScale().x, 1e-4f) << "it does not come back";
    EXPECT_GT(waiting.childNamed("Gem")->worldScale().x, 0.9f);
    EXPECT_NE(taken.childNamed("Trigger"), nullptr);
}

TEST_F(TrackLooks, ASawsBladeTurnsAboutTheAxisFacingTheApproach) {
    pf::SceneObject& saw = copy("SawStand");
    // Guards against a missing Blade, so the assertion reports it instead of a null pointer being
    // followed.
    pf::SceneObject* disc = saw.childNamed("Blade") ? saw.childNamed("Blade")->childNamed("Disc") : nullptr;
    ASSERT_NE(disc, nullptr);
    run(0.05f);
    // The sign is dropped below, since the disc may face either way along the track.
    const pf::Vec3 axis = disc->up();  // a cylinder's axis
    EXPECT_GT(std::abs(axis.z), 0.99f) << "the blade faces along the track, not across it";
    const pf::Vec3 tooth = disc->childNamed("Tooth1")->position();
    run(0.1f);
    EXPECT_GT(pf::length(disc->childNamed("Tooth1")->position() - tooth), 0.3f) << "the teeth go round";
    // An unchanged axis together with a moved tooth means the disc spins in its own plane and does
    // not tumble.
    EXPECT_GT(std::abs(disc->up().z), 0.99f);
}

}  // namespace
