// The queen's per-frame loop and the two movers: steering, forward motion, the camera,
// the crowd group's place, the fall test and which branch runs in which game state.
#include "tests/game/queen_scene.h"

using namespace queentest;

namespace {

// Only queues the event; nothing reacts until the next frame reads it, so a test calls frames(1)
// between one pointer event and the next.
void press(pf::Engine& e, float x) { e.input.queue({pf::PointerEvent::Kind::Down, {x, 900}}); }
void drag(pf::Engine& e, float x) { e.input.queue({pf::PointerEvent::Kind::Move, {x, 700}}); }
void release(pf::Engine& e, float x) { e.input.queue({pf::PointerEvent::Kind::Up, {x, 700}}); }

}  // namespace

using Steering = QueenScene;

// The target is the queen's x at the press plus 17.52 times the drag over a third of the width.
// 108 pixels of 360 give 0.3, so 5 + 5.256 = 10.256, which is held at the edge, 8.76.
TEST_F(Steering, FollowsTheDragFromThePressAcrossAThirdOfTheScreenAndClamps) {
    queenObject.setPosition({5, 0, 0});
    frames(1);
    press(engine, 500);
    frames(1);
    EXPECT_FLOAT_EQ(queenObject.position().x, 5);  // the press frame only records
    drag(engine, 500 + 108);                          // 0.1 of 1080: 17.52 * 0.3 past the edge
    frames(1);
    EXPECT_FLOAT_EQ(queenObject.position().x, 8.76f);
    // Back at the press point she returns to 5. Had the drag been added to the clamped place she
    // would stand at 8.76 - 5.256 = 3.504, so this tells the two ways apart.
    drag(engine, 500);
    frames(1);
    EXPECT_FLOAT_EQ(queenObject.position().x, 5);
    drag(engine, 464);  // 36 pixels of a 360-pixel third
    frames(1);
    EXPECT_NEAR(queenObject.position().x, 5 - 1.752f, 1e-4f);
    drag(engine, -5000);
    frames(1);
    EXPECT_FLOAT_EQ(queenObject.position().x, -8.76f);
}

// 1000 / 3 is cut to 333, which gives 0.52613 for ten pixels. A fractional third would give
// 0.5256, and the tolerance of 1e-5 is tight enough to tell them apart.
TEST_F(Steering, TheThirdOfTheScreenIsAWholeNumberOfPixels) {
    engine.input.setScreenSize(1000, 1600);
    frames(1);
    press(engine, 0);
    frames(1);
    drag(engine, 10);
    frames(1);
    EXPECT_NEAR(queenObject.position().x, 17.52f * 10 / 333, 1e-5f);
}

TEST_F(Steering, AReleaseMissedWhileOffLeavesTheDragGoingAndNoScreenMeansNoMove) {
    frames(1);
    press(engine, 100);
    frames(1);
    steering->setEnabled(false);
    // The frame that follows uses up this event while the component is off, so the hold begun at
    // 100 survives and the later move to 136 counts as 36 pixels.
    release(engine, 100);
    frames(1);
    steering->setEnabled(true);
    drag(engine, 136);
    frames(1);
    EXPECT_TRUE(steering->isHoldTouch);
    EXPECT_NEAR(queenObject.position().x, 1.752f, 1e-4f);

    // In whole pixels 2 / 3 is 0, which cannot serve as a divisor, so the earlier x has to stay.
    engine.input.setScreenSize(2, 2);  // a third of nothing: the queen holds still
    drag(engine, 500);
    frames(1);
    EXPECT_NEAR(queenObject.position().x, 1.752f, 1e-4f);
}

using Forward = QueenScene;

// Fifty steps in one second are 0.02 s each, so a speed of 20 adds 0.4 per step and reaches 20.
TEST_F(Forward, TheRigMovesPerPhysicsStepUntilStoppedOrSwitchedOff) {
    mover->speedZ = 20;
    frames(16);  // one second: 50 physics steps
    EXPECT_NEAR(rig.position().z, 20, 1e-3f);
    mover->speedZ = 0;
    frames(4);
    EXPECT_NEAR(rig.position().z, 20, 1e-3f);
    // The speed is not zero here, so only the disabled component can explain the standstill; four
    // frames at 10 would have added 2.5.
    mover->speedZ = 10;
    mover->setEnabled(false);
    frames(4);
    EXPECT_NEAR(rig.position().z, 20, 1e-3f);
}

using MainLoop = QueenScene;

// The lamp and the bar must exist before the first frame, because that is when the handler starts
// and looks around. The lamp is found by its tag, the bar is handed over as a pointer.
TEST_F(MainLoop, StartFindsTheNamedObjectsHidesTheBadgeAndTheLamps) {
    pf::SceneObject& lamp = engine.world.create("Lamp");
    lamp.setTag("FinalLamp");
    pf::SceneObject& bar = engine.world.create("StrengthBar");
    queen->strengthBar = &bar;
    frames(1);
    EXPECT_EQ(queen->VCamGameplay, &camGameplay);
    EXPECT_EQ(queen->VCamWalkFinish, &camFinish);
    EXPECT_EQ(queen->uiQueenCount, &badge);
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_EQ(queen->listLamp, std::vector<pf::SceneObject*>{&lamp});
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_EQ(queen->gameState, 0);
    // This small level has no display: no result screen could open, which is said once.
    EXPECT_EQ(logLines("/Rig/Queen: QueenHandler has no uiManager").size(), 1u);
}

TEST_F(MainLoop, CameraEasesTowardTheRingRadiusAndTheGroupAndBadgeFollowTheQueen) {
    frames(1);
    auto* cam = camGameplay.get<pf::VirtualCamera>();
    // Set again after the first frame, which may already have moved it, so that exactly one easing
    // step is measured: a fifth of the remaining 41, giving 68.2.
    cam->fieldOfView = 60;
    frames(1);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60 + (101 - 60) * 0.2f);
    frames(60);
    EXPECT_NEAR(cam->fieldOfView, 101, 1e-3f);
    spawn(13);  // ring 3 being filled: radius 2.5
    frames(60);
    EXPECT_NEAR(cam->fieldOfView, 106, 1e-3f);

    queenObject.setPosition({4, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(group.position().x, 4);
    expectNear(badge.position(), {4, group.position().y + 5, group.position().z - 1.5f});
    EXPECT_EQ(camFinish.get<pf::VirtualCamera>()->lookAt, rig.lastChild());
}

TEST_F(MainLoop, TheGroupSinksBehindTheRigOnlyOnceFollowersArrive) {
    frames(5);
    EXPECT_FLOAT_EQ(group.localPosition().z, 0);
    spawn(1);
    frames(1);
    // The second order is what widens the radius to 0.5, and the group's local z follows it with
    // the sign turned.
    spawn(1);  // radius 0.5 now
    frames(1);
    EXPECT_FLOAT_EQ(group.localPosition().z, -0.5f);
    queen->radiusGroup = 0.1f;  // shrinking rings do not bring it forward
    frames(2);
    EXPECT_FLOAT_EQ(group.localPosition().z, -0.5f);
}

TEST_F(MainLoop, AFallStartsTheLossOnceWithItsSoundAndStopsTheRig) {
    frames(1);
    spawn(3);
    // Speed and time scale start away from the values the loss must set, or the checks for 0 and 1
    // would prove nothing.
    mover->speedZ = 20;
    engine.time.timeScale = 2;
    queenObject.setPosition({0, -1, rig.position().z});
    frames(1);
    EXPECT_TRUE(queen->isLose);
    EXPECT_EQ(mover->speedZ, 0);
    EXPECT_EQ(engine.time.timeScale, 1);
    EXPECT_EQ(queenObject.get<pf::AnimationPlayer>()->currentState(), "jatuh");
    EXPECT_EQ(timesPlayed("slot2"), 1);
    // She stays below the track for these frames, so a fall test that ignored isLose would play
    // the sound again.
    frames(10);
    EXPECT_EQ(timesPlayed("slot2"), 1);
    for (pf::SceneObject* m : queen->listCrowd) EXPECT_EQ(controller(m)->state, 2);  // all fell
}

TEST_F(MainLoop, SpawningRunsInEveryStateButTheFallTestOnlyInTheRunningOnes) {
    struct Case {
        int state;
        bool fallSeen;
    };
    frames(1);
    // The two states that ignore the fall come first, before any loss has changed the scene.
    for (Case c : {Case{1, false}, Case{3, false}, Case{0, true}, Case{2, true}, Case{4, true}}) {
        SCOPED_TRACE(c.state);
        // The flag stays set after a loss, so it is cleared for each case; otherwise state 2 would
        // pass on the result of state 0.
        queen->isLose = false;
        queen->gameState = c.state;
        queenObject.setPosition({0, -2, 0});
        const int before = queen->groupSize;
        queen->startRoutine(queen->MultiplyMe(1, 1));
        frames(1);
        EXPECT_EQ(queen->groupSize, before + 1);
        EXPECT_EQ(queen->isLose, c.fallSeen);
    }
}

TEST_F(MainLoop, TheSharedRedGateDoesNotOutliveItsScene) {
    pf::SceneObject& redGate = engine.world.create("RedGate");
    frames(1);
    // Static fields outlive the scene's objects, so a pointer left here would dangle in the next
    // scene. After the scene is cleared the test reads only these statics, not the fixture's
    // references.
    game::QueenHandler::activeBridge = &redGate;
    game::QueenHandler::temporaryMinus = 2;
    engine.world.clearScene();  // what a scene load does
    EXPECT_EQ(game::QueenHandler::activeBridge, nullptr);
    EXPECT_EQ(game::QueenHandler::temporaryMinus, 2);  // a count, kept as the rules say
}
