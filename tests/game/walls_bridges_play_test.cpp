// Walls and bridges in the shipped pieces, played as `retinue run` plays them: the sample
// scenes with the real templates (rig, followers, wall blocks, bridges), one press to start,
// no steering. A scene can be changed after loading, before its first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "app/session.h"
#include "game/core/queen_handler.h"
#include "game/core/z_mover.h"
#include "game/meta/ui_manager.h"
#include "game/track/bridge_controller.h"
#include "game/track/gate_handler.h"
#include "game/track/tembok_controller.h"
#include "platform/anim/animation_player.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"
#include "platform/text/text_label.h"
#include "tests/game/level_session.h"
#include "tests/game/scene_run.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Plays a whole session without a window of its own in each test. The usual order is start,
// changes to the scene, pressToStart, then playFor or widestRig; a change made before the first
// step is in place when the components start.
class Play : public ::testing::Test {
protected:
    app::Session session{leveltest::quietOptions()};

    // Statics such as QueenHandler::temporaryMinus outlive a session, so they are reset on both
    // sides: a test neither inherits a count from an earlier one nor leaves its own behind.
    Play() { leveltest::resetStatics(); }
    ~Play() override { leveltest::resetStatics(); }

    pf::SceneObject* find(const std::string& path) { return session.engine().world.findPath(path); }
    // Null means either that the path leads nowhere or that the object has no such component.
    // queen() dereferences the result at once, so it needs a scene that holds /Rig/Queen.
    template <class T> T* get(const std::string& path) {
        pf::SceneObject* o = find(path);
        return o ? o->get<T>() : nullptr;
    }
    game::QueenHandler& queen() { return *get<game::QueenHandler>("/Rig/Queen"); }
    void pressToStart() { session.setScript(scenetest::SceneRun::pressToStart()); }
    // The argument is a point on the session's clock, not a duration: playFor(4) after playFor(3)
    // would play about one second more. A decided outcome ends the loop early, as decidedAt stays
    // below 0 until then.
    void playFor(double seconds) {
        while (session.seconds() < seconds && session.engine().outcome.decidedAt < 0) session.step(kFrame);
    }
    // Plays on, and fails if the rig's x leaves the middle of the track on the way.
    float widestRig(double seconds) {
        float widest = 0;
        while (session.seconds() < seconds && session.engine().outcome.decidedAt < 0) {
            session.step(kFrame);
            // The peak is kept rather than the last value: a rig pushed aside and brought back
            // would end at x 0 and hide the push.
            widest = std::max(widest, std::fabs(find("/Rig")->position().x));
        }
        return widest;
    }
    // Call it between session.start and the first step. The ASSERT returns from this helper alone,
    // so after a wrong path the calling test still runs on, with the failure recorded.
    void setGate(const std::string& path, int quantity, float z) {
        pf::SceneObject* gate = find(path);
        ASSERT_NE(gate, nullptr);
        gate->get<game::GateHandler>()->quantity = quantity;
        gate->setPosition({0, 0, z});
    }
};

TEST_F(Play, AThousandFollowersMadeAtTheStandingQueensFeetLeaveTheRigWhereItStands) {
    session.start("WallSample");
    // At z 0 the gate's trigger stands around the rig from the first frame, so the thousand
    // followers form right at her feet.
    setGate("/GatePlus15", 1000, 0);
    playFor(4);  // no press: the rig stands
    EXPECT_EQ(queen().groupSize, 1000) << "the gate's trigger met once: the rig was never pushed out and back";
    // x and z are checked apart from the count, because a crowd could shove the rig without making
    // it meet the gate again.
    const pf::Vec3 rig = find("/Rig")->position();
    EXPECT_NEAR(rig.x, 0, 1e-4f);
    EXPECT_NEAR(rig.z, 0, 1e-4f);
}

TEST_F(Play, AFormingCrowdNeverPushesTheWalkingRigAndBrokenWallsLetTheQueenPass) {
    session.start("WallSample");
    setGate("/GatePlus15", 1000, 5);
    pressToStart();
    // widestRig plays the level itself, so the checks on the outcome and the crowd have to come
    // after it.
    EXPECT_LT(widestRig(20), 1e-4f);
    EXPECT_EQ(session.engine().outcome.result, "win") << "through both walls and on to the box";
    // Each broken wall takes its own number of followers: 1000 less 10 and 8 leaves 982.
    EXPECT_EQ(queen().groupSize, 1000 - 10 - 8);
    // The broken walls' blocks were pushed on past where they stood, and rest.
    for (const char* wall : {"/Wall10", "/Wall8"}) {
        auto* w = get<game::TembokController>(wall);
        // Starts far below any z in the level, so the first block replaces it.
        float furthest = -1e9f;
        for (pf::SceneObject* cube : w->cubes()) {
            furthest = std::max(furthest, cube->position().z);
            EXPECT_EQ(cube->get<pf::RigidBody>()->constraints, 0);
        }
        // The furthest block is enough to show the push; others may have come to rest nearer.
        EXPECT_GT(furthest, w->object().position().z + 2) << wall;
        EXPECT_FALSE(w->text->activeSelf()) << wall;
    }
}

// The gate keeps the quantity the scene gives it here. The crowd passes the first wall and runs
// out at the second.
TEST_F(Play, TooSmallACrowdIsHeldAtTheSecondWallWithItsNumberLeft) {
    session.start("WallSample");
    pressToStart();
    playFor(12);
    EXPECT_EQ(session.engine().outcome.result, "lose");
    EXPECT_EQ(queen().groupSize, 0);
    auto* held = get<game::TembokController>("/Wall8");
    // The wall of 8 still shows 3, so five followers reached it and were spent on it.
    EXPECT_EQ(held->text->get<pf::TextLabel>()->text, "-3");
    // Blocks of a wall that holds stay asleep, whereas a break clears their constraints and pushes
    // them.
    for (pf::SceneObject* cube : held->cubes()) EXPECT_TRUE(cube->get<pf::RigidBody>()->isSleeping());
    EXPECT_LT(find("/Rig")->position().z, held->object().position().z);
}

TEST_F(Play, EnoughFollowersBuildBothBridgesAndOpenTheRedGate) {
    session.start("BridgeSample");
    pressToStart();
    playFor(15);
    EXPECT_EQ(session.engine().outcome.result, "win");
    // Ten followers went into the planks, five for each bridge, and these five are the rest.
    EXPECT_EQ(queen().groupSize, 5);
    EXPECT_EQ(get<game::BridgeController>("/Bridge5")->builted, 5);
    EXPECT_EQ(get<game::BridgeController>("/RedGateBridge5")->builted, 5);
    const std::string counter = "/RedGateBridge5/RedGate/ParentGate_red_bridge";
    // The red gate's counter runs down as followers reach it, and the gate opens by its animation
    // player being switched on.
    EXPECT_EQ(get<game::GateHandler>(counter)->quantity, 0);
    EXPECT_TRUE(get<pf::AnimationPlayer>(counter)->enabled()) << "the gate opened";
    // The queen cleared the shared count at the gate (the followers behind her touch it again).
    EXPECT_EQ(game::QueenHandler::temporaryMinus, 0);
}

TEST_F(Play, ACrowdThatRunsOutOnABridgeLeavesTheQueenToFallThroughTheRestOfTheGap) {
    session.start("BridgeSample");
    // Seven followers pay for the five planks of the first bridge and leave two for the second,
    // which is why builted ends at 2 there.
    find("/GatePlus15")->get<game::GateHandler>()->quantity = 7;
    pressToStart();
    playFor(15);
    EXPECT_EQ(session.engine().outcome.result, "lose");
    EXPECT_TRUE(queen().isLose);
    auto* second = get<game::BridgeController>("/RedGateBridge5");
    EXPECT_EQ(second->builted, 2);
    // She fell past the planks laid, not before them.
    const float lastPlankEnd = second->object().position().z - 5 + 4;
    // The gap begins 5 units before the bridge's position and the two planks laid cover 4 units of
    // it. The half unit of slack allows for where the rig is when the outcome stops the run.
    EXPECT_GT(find("/Rig")->position().z, lastPlankEnd - 0.5f);
    EXPECT_LT(find("/Rig")->position().y, -0.5f);
}

}  // namespace

namespace {

// The size is changed after loading and before the one step, in which the bridge lays out its
// parts from it.
TEST_F(Play, APlacedBridgeIsLaidOutForTheSizeTheDesignerGaveIt) {
    session.start("BridgeSample");
    get<game::BridgeController>("/RedGateBridge5")->size = 8;
    session.step(kFrame);
    auto* bridge = get<game::BridgeController>("/RedGateBridge5");
    // The visual is scaled by the size over 5, so 8 gives 1.6.
    EXPECT_FLOAT_EQ(bridge->BridgeVisual->localScale().z, 1.6f);
    // The end barrier stands 0.2 past the size.
    EXPECT_FLOAT_EQ(bridge->PembatasAkhir->localPosition().z, 8.2f);
    EXPECT_FLOAT_EQ(bridge->MoveMid->localPosition().z, -29);
    // bounds gives world edges. Taking 115 off turns them into distances from the bridge's middle,
    // to be compared with its size.
    auto span = [&](const char* child) {
        pf::Vec3 lo, hi;
        find(std::string("/RedGateBridge5/") + child)->get<pf::BoxVolume>()->bounds(lo, hi);
        return std::pair<float, float>{lo.z - 115, hi.z - 115};
    };
    EXPECT_FLOAT_EQ(span("BridgeIn").first, -29);
    // Both near volumes end where the gap starts, one size before the middle.
    EXPECT_FLOAT_EQ(span("BridgeIn").second, -8);
    EXPECT_FLOAT_EQ(span("BridgeMark").second, -8);
    // The far volume begins one unit past the gap's end: 8 + 1.
    EXPECT_FLOAT_EQ(span("BridgeOut").first, 9);
    // The gate stands one unit inside the near edge: -8 + 1.
    EXPECT_FLOAT_EQ(find("/RedGateBridge5/RedGate")->localPosition().z, -7);
}

}  // namespace

namespace {

TEST(WallContent, BadMaterialsAreRefusedWithTheirPlace) {
    struct Case {
        const char* materials;
        bool refused;
    };
    // The accepted case mixes both forms, a bare colour and an object. The refused ones have too
    // few channels, a channel above 1, an unknown key, a texture that is no string, a number too
    // large for a float, and an object where the list belongs.
    const Case cases[] = {{"[[1, 0, 0], {\"color\": [0, 1, 0], \"texture\": \"stripes\", \"textureTiling\": [1, 2]}]", false},
                          {"[[1, 0]]", true},
                          {"[[1, 2, 0]]", true},
                          {"[{\"colour\": [1, 0, 0]}]", true},
                          {"[{\"texture\": 3}]", true},
                          {"[{\"textureTiling\": [1, 1e39]}]", true},
                          {"{\"color\": [1, 0, 0]}", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.materials);
        testsupport::TempDir dir("materials");
        const auto file = dir.path() / "A.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before checkFile reads it.
        std::ofstream(file) << R"({"objects": [{"name": "w", "components": [{"type": "TembokController", "possibleMaterials": )"
                            << c.materials << "}]}]}";
        const auto problems = pf::checkFile(app::componentRegistry(), file, RETINUE_CONTENT_DIR);
        EXPECT_EQ(!problems.empty(), c.refused);
        if (!problems.empty()) {
            // The place stops at the field, even when the fault is inside one of its materials.
            EXPECT_EQ(problems[0].place(), "/objects/0/components/0/possibleMaterials") << problems[0].what();
        }
    }
}

// Counts that build things, far past any level: refused with their place before anything is
// made (a wall of 1e9 columns once ended the run with a bare "std::bad_alloc").
TEST(TrackContent, CountsNoLevelCouldMeanAreRefusedWithTheirPlace) {
    struct Case {
        const char* component;
        bool refused;
    };
    // Lower bounds are tried as well as upper ones. An empty minCrowdNeeded is accepted, while a
    // list of eighteen or an item of 0 is not.
    const Case cases[] = {{R"({"type": "TembokController", "column": 6})", false},
                          {R"({"type": "TembokController", "column": 1000000000})", true},
                          {R"({"type": "TembokController", "column": -5})", true},
                          {R"({"type": "GateHandler", "quantity": 1000000000})", true},
                          {R"({"type": "GateHandler", "quantity": -3})", true},
                          {R"({"type": "QueenHandler", "minCrowdNeeded": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]})", true},
                          {R"({"type": "QueenHandler", "minCrowdNeeded": [1, 0, 2]})", true},
                          {R"({"type": "QueenHandler", "minCrowdNeeded": []})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        testsupport::TempDir dir("counts");
        const auto file = dir.path() / "A.json";
        std::ofstream(file) << R"({"objects": [{"name": "w", "components": [)" << c.component << "]}]}";
        const auto problems = pf::checkFile(app::componentRegistry(), file, RETINUE_CONTENT_DIR);
        EXPECT_EQ(!problems.empty(), c.refused);
        if (!problems.empty()) {
            EXPECT_EQ(problems[0].id(), pf::ContentErrorId::WrongType) << problems[0].what();
            // rfind from position 0 tests for a prefix; the rest of the place is the field's name,
            // which differs between cases.
            EXPECT_EQ(problems[0].place().rfind("/objects/0/components/0/", 0), 0u) << problems[0].what();
        }
    }
}

}  // namespace
