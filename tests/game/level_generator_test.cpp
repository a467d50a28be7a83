// The track builder: its layout table to the digit, the gate numbers on every gate of a
// group, the bridge meeting the fifth platform's end, and the pieces a scene leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/track/bridge_controller.h"
#include "game/track/gate_handler.h"
#include "game/track/level_generator.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "tests/game/scene_run.h"
#include "app/bot_play.h"

namespace {

// The single-precision value, written with five decimals as the table writes it.
void expectDigits(float actual, double table) { EXPECT_NEAR(static_cast<double>(actual), table, 5e-6); }

class TrackBuilder : public ::testing::Test {
protected:
    pf::Engine engine;
    pf::Blueprint platform{"Platform", "", nullptr}, gate1{"Gate1", "", nullptr}, gate2{"Gate2", "", nullptr},
        bridge{"Bridge", "", nullptr};
    pf::SceneObject& finish = engine.world.create("FinalPlatform");
    pf::SceneObject& builderObject = engine.world.create("Builder");
    game::LevelGenerator* builder = builderObject.add<game::LevelGenerator>();

    TrackBuilder() {
        engine.log.keepLines(true);
        platform.root = &engine.world.createBlueprintObject("Platform");
        gate1.root = &gatePair("Gate1", game::GateHandler::kAdd, game::GateHandler::kMultiply);
        gate2.root = &gatePair("Gate2", game::GateHandler::kSubtract, game::GateHandler::kAdd);
        bridge.root = &engine.world.createBlueprintObject("Bridge");
        bridge.root->add<game::BridgeController>()->size = 5;
        builder->platform = &platform;
        builder->gate1 = &gate1;
        builder->gate2 = &gate2;
        builder->bridge = &bridge;
        builder->finalPlatform = &finish;
    }

    // A group of two gates under one object, and a third one switched off.
    pf::SceneObject& gatePair(const char* name, int left, int right) {
        pf::SceneObject& root = engine.world.createBlueprintObject(name);
        engine.world.createBlueprintObject("Left", &root).add<game::GateHandler>()->tipeGate = left;
        engine.world.createBlueprintObject("Right", &root).add<game::GateHandler>()->tipeGate = right;
        pf::SceneObject& off = engine.world.createBlueprintObject("Off", &root);
        off.add<game::GateHandler>()->quantity = -7;
        off.setActive(false);
        return root;
    }

    // The copies of the template `name`, which are numbered in the order they were laid.
    std::vector<pf::SceneObject*> copiesNamed(const std::string& name) const {
        std::vector<pf::SceneObject*> out;
        for (const auto& o : engine.world.objects())
            if (o->name().rfind(name + " ", 0) == 0 && !o->parent() && !o->isBlueprint()) out.push_back(o.get());
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i]->name(), name + " " + std::to_string(i + 1));
        return out;
    }
    static int quantityOf(pf::SceneObject* group, const char* child) {
        return group->childNamed(child)->get<game::GateHandler>()->quantity;
    }
};

}  // namespace

TEST_F(TrackBuilder, LaysOutTheTableToTheDigit) {
    engine.frame(1.f / 60);
    EXPECT_FLOAT_EQ(builder->length, 227.14622f);

    const std::vector<pf::SceneObject*> platforms = copiesNamed("Platform");
    ASSERT_EQ(platforms.size(), 5u);
    const double platformZ[] = {-60, -32.97563, -5.95126, 21.07311, 48.09748};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        expectDigits(platforms[i]->position().z, platformZ[i]);
        EXPECT_EQ(platforms[i]->position().x, 0);
        EXPECT_EQ(platforms[i]->localRotation().w, 1);
    }

    struct GateRow {
        pf::SceneObject* group;
        float x;
        double z;
        int left, right;
    };
    const std::vector<pf::SceneObject*> firsts = copiesNamed("Gate1"), seconds = copiesNamed("Gate2");
    ASSERT_EQ(firsts.size(), 2u);
    ASSERT_EQ(seconds.size(), 1u);
    const GateRow rows[] = {{firsts[0], 3, 8.09748, 2, 2}, {firsts[1], 0, 18.09748, 3, 3},
                            {seconds[0], 0, 28.09748, 15, 10}};
    for (const GateRow& r : rows) {
        SCOPED_TRACE(r.z);
        EXPECT_EQ(r.group->position().x, r.x);
        expectDigits(r.group->position().z, r.z);
        EXPECT_EQ(quantityOf(r.group, "Left"), r.left);
        EXPECT_EQ(quantityOf(r.group, "Right"), r.right);
        EXPECT_EQ(quantityOf(r.group, "Off"), -7);  // an inactive gate is not counted
    }

    const std::vector<pf::SceneObject*> bridges = copiesNamed("Bridge");
    ASSERT_EQ(bridges.size(), 1u);
    const float bridgeZ = bridges[0]->position().z;
    expectDigits(bridgeZ, 126.60966);
    EXPECT_EQ(bridges[0]->get<game::BridgeController>()->size, 65);
    // The bridge starts exactly where the fifth platform ends.
    EXPECT_EQ(bridgeZ - 65.f, platforms[4]->position().z + 13.512185f);
    expectDigits(finish.position().z, 208.09749);
    EXPECT_TRUE(engine.log.lines().empty());
}

TEST_F(TrackBuilder, PiecesWithoutATemplateAreLeftOutAndSaidOnce) {
    builder->gate1 = nullptr;
    builder->bridge = nullptr;
    builder->finalPlatform = nullptr;
    engine.frame(1.f / 60);
    EXPECT_EQ(copiesNamed("Platform").size(), 5u);
    EXPECT_EQ(copiesNamed("Gate2").size(), 1u);
    const std::vector<std::string> expected = {
        "/Builder: gate1 has no template; the track is laid without it",
        "/Builder: bridge has no template; the track is laid without it"};
    EXPECT_EQ(engine.log.lines(), expected);
    EXPECT_EQ(finish.position().z, 0);
}

// The scene that builds its track when it starts, played by the skilled bot: the gates of a
// group stand apart, so only a steered crowd is large enough for the long bridge.
TEST(GeneratedScene, ItsTrackIsLaidAtStartAndItIsPlayedToTheWin) {
    scenetest::SceneRun run("Generated");
    run.session().step(1.f / 60);
    int platforms = 0;
    for (const auto& obj : run.session().engine().world.objects()) platforms += obj->name().rfind("TrackPlatform ", 0) == 0;
    EXPECT_EQ(platforms, 5);
    // Every piece has a path of its own: the last platform, the third gate group, the bridge.
    EXPECT_NEAR(run.find("/TrackPlatform 5")->position().z, 48.09748, 5e-6);
    EXPECT_NEAR(run.find("/GatePair 3")->position().z, 28.09748, 5e-6);
    EXPECT_NEAR(run.find("/Bridge 1")->position().z, 126.60966, 5e-6);
    EXPECT_NEAR(run.find("/FinalPlatform")->position().z, 208.09749, 5e-6);
    EXPECT_EQ(app::playWithBot("Generated", "skilled", 1).result, "win");
}
