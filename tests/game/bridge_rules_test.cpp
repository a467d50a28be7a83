// Bridges: the layout for a size, the deck that follows the planks, the queen feeding a
// bridge from the tail of her crowd, and the red gate's shared count, in the real loop.
#include <string>
#include <vector>

#include "game/track/bridge_controller.h"
#include "game/track/gate_handler.h"
#include "platform/look/renderer.h"
#include "platform/look/trail.h"
#include "tests/game/queen_scene.h"

using namespace queentest;

namespace {

// A bridge of 5 centred at z 100: it runs from 95 to 105. The approach runs from 70 to 90,
// the marker stands at 92, the exit at 107.
constexpr float kBridgeZ = 100, kApproachZ = 80, kMarkZ = 92, kOutZ = 107, kOffZ = 60;

}  // namespace

// Adds a trail, one bridge with its triggers, and red gates to the queen's scene. Tests place the
// rig at a z with at(), let frames run, then read the planks, the deck and the queen's flags.
// `bridge` and `bridgeObject` follow the latest addBridge call, so deck() measures that bridge
// only.
class Bridges : public QueenScene {
protected:
    // Created before the constructor body runs, which hands its Trail to the queen ahead of her
    // first frame.
    pf::SceneObject& trail = engine.world.create("Trail", &queenObject);
    game::BridgeController* bridge = nullptr;
    pf::SceneObject* bridgeObject = nullptr;

    Bridges() {
        queen->TrailParticle = trail.add<pf::Trail>();
        frames(1);  // the queen starts (and clears any order) before a test orders followers
    }

    // Builds the bridge piece by piece, as a child tree under one object at z 100. `size` and
    // `builted` are written straight into the fields, without setSize, so they are in place before
    // the bridge's first frame. A test has to run a frame afterwards before it relies on the deck:
    // the depth of 3 given here is gone by then.
    game::BridgeController& addBridge(int size, int builted = 0) {
        pf::SceneObject& obj = engine.world.create("Bridge");
        obj.setPosition({0, 0, kBridgeZ});
        auto* deck = obj.add<pf::BoxVolume>();
        deck->center = {0, -0.5f, 0};
        deck->size = {17.52f, 1, 3};
        bridge = obj.add<game::BridgeController>();
        bridge->size = size;
        bridge->builted = builted;
        pf::SceneObject& visual = engine.world.create("BridgeVisual", &obj);
        for (const char* rail : {"RailL", "RailR"}) engine.world.create(rail, &visual).add<pf::Renderer>()->texture = pf::Name("stripes");
        bridge->BridgeVisual = &visual;
        bridge->Panah = &engine.world.create("Panah", &obj);
        bridge->PembatasAwal = &engine.world.create("PembatasAwal", &obj);
        bridge->PembatasAkhir = &engine.world.create("PembatasAkhir", &obj);
        bridge->MoveMid = &engine.world.create("MoveMid", &obj);
        addTrigger(obj, "BridgeIn", kApproachZ, 20);
        addTrigger(obj, "BridgeMark", kMarkZ, 0.5f);
        addTrigger(obj, "BridgeOut", kOutZ, 0.5f);
        bridgeObject = &obj;
        return *bridge;
    }
    // `z` is a world position even though the trigger has a parent, and `depth` is centred on it:
    // the approach at 80 with depth 20 covers 70 to 90.
    void addTrigger(pf::SceneObject& parent, const std::string& tag, float z, float depth) {
        pf::SceneObject& t = engine.world.create(tag, &parent);
        t.setTag(tag);
        t.setPosition({0, 0, z});
        auto* box = t.add<pf::BoxVolume>();
        box->isTrigger = true;
        box->size = {20, 4, depth};
        box->center = {0, 1, 0};
    }
    // A red gate counting `quantity`, its counter's opening animation switched off.
    pf::SceneObject& addRedGate(int quantity, pf::Vec3 at, float width = 20) {
        // The gate object carries the tag and the trigger, while the number lives in a GateHandler
        // on its child. counterOf() finds that child by name, so the two names must stay the same.
        pf::SceneObject& gate = engine.world.create("RedGate");
        gate.setTag("RedGateBridge");
        gate.setPosition(at);
        auto* box = gate.add<pf::BoxVolume>();
        box->isTrigger = true;
        box->size = {width, 4, 0.5f};
        box->center = {0, 1, 0};
        pf::SceneObject& holder = engine.world.create("ParentGate_red_bridge", &gate);
        auto* counter = holder.add<game::GateHandler>();
        counter->tipeGate = game::GateHandler::kSubtract;
        counter->quantity = quantity;
        counter->text = engine.world.create("Text", &holder).add<pf::TextLabel>();
        holder.add<pf::AnimationPlayer>()->setEnabled(false);
        return gate;
    }
    game::GateHandler& counterOf(pf::SceneObject& gate) {
        return *gate.childNamed("ParentGate_red_bridge")->get<game::GateHandler>();
    }

    // Sets the rig down at z in one jump and runs a single frame, so whatever that frame triggers
    // has already happened when this returns.
    void at(float z) {
        rig.setPosition({0, 0, z});
        frames(1);
    }
    // The deck's extent along the bridge object's local z.
    std::pair<float, float> deck() const {
        // Centre minus and plus half the depth, relative to the bridge's middle: a full bridge of
        // 5 gives -5 to 5, which is 95 to 105 in the world.
        const pf::BoxVolume& box = *bridgeObject->get<pf::BoxVolume>();
        return {box.center.z - box.size.z / 2, box.center.z + box.size.z / 2};
    }
    std::string queenState() const { return queenObject.get<pf::AnimationPlayer>()->currentState(); }
    bool trailOn() const { return trail.get<pf::Trail>()->emitting(); }
};

TEST_F(Bridges, SetSizeStretchesTheModelTilesTheRailsAndMovesThePiecesToTheEnds) {
    addBridge(5);
    bridge->setSize(7);
    EXPECT_EQ(bridge->size, 7);
    // The model is 5 long at scale 1, so size 7 needs 7 / 5.
    EXPECT_FLOAT_EQ(bridge->BridgeVisual->localScale().z, 1.4f);
    for (const char* rail : {"RailL", "RailR"}) {
        const pf::Renderer& look = *bridge->BridgeVisual->childNamed(rail)->get<pf::Renderer>();
        EXPECT_FLOAT_EQ(look.textureTiling.y, 3) << rail << ": 7 / 2 in whole numbers";
        EXPECT_EQ(look.texture, pf::Name("stripes")) << "the rest of the material stays";
    }
    // A bridge reaches `size` units to either side of its middle, so the two barriers stand 0.2
    // beyond the ends at -7 and 7.
    EXPECT_FLOAT_EQ(bridge->PembatasAwal->localPosition().z, -7.2f);
    EXPECT_FLOAT_EQ(bridge->PembatasAkhir->localPosition().z, 7.2f);
    EXPECT_FLOAT_EQ(bridge->Panah->localPosition().z, -18.7f);
    EXPECT_FLOAT_EQ(bridge->MoveMid->localPosition().z, -28);
}

TEST_F(Bridges, TheDeckStartsWithNoLengthAndCoversThePlanksOrTheWholeBridge) {
    addBridge(5, 3);
    frames(1);
    EXPECT_FLOAT_EQ(bridgeObject->get<pf::BoxVolume>()->size.z, 0) << "whatever builted says";
    struct Case {
        int value;
        bool willEnough;
        float from, to;
    };
    // Each plank adds 2 units from the near end at -5, so 3 planks reach -5 + 6 = 1. With
    // willEnough set the count no longer matters and the deck spans the whole bridge. The rows
    // share one bridge, which also shows that each call sets the extent afresh instead of adding
    // to the last one.
    const Case cases[] = {{0, false, -5, -5}, {1, false, -5, -3}, {3, false, -5, 1}, {2, true, -5, 5}, {5, false, -5, 5}};
    for (const Case& c : cases) {
        bridge->ChangeColliderSize(c.value, c.willEnough);
        EXPECT_FLOAT_EQ(deck().first, c.from) << c.value;
        EXPECT_FLOAT_EQ(deck().second, c.to) << c.value;
        EXPECT_FLOAT_EQ(bridgeObject->get<pf::BoxVolume>()->size.x, 17.52f) << "x and y stay";
    }
}

TEST_F(Bridges, FiveOfEightFollowersBuildTheBridgeOnePerTenthOfASecondFromTheTail) {
    spawn(8);
    addBridge(5);
    frames(1);
    // A copy, because feeding the bridge takes followers out of the queen's own list and the
    // checks below need all eight in their first order.
    const std::vector<pf::SceneObject*> crowd = queen->listCrowd;
    at(kApproachZ);
    EXPECT_TRUE(queen->bridgeIn);
    EXPECT_EQ(queenState(), "queen_walk_marching");
    EXPECT_TRUE(trailOn());
    EXPECT_EQ(bridge->builted, 1) << "the first goes at the next per-frame step";
    // 1 + 7 followers are enough: the deck covers the whole bridge at once.
    EXPECT_FLOAT_EQ(deck().first, -5);
    EXPECT_FLOAT_EQ(deck().second, 5);
    std::vector<int> builtPerFrame;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        builtPerFrame.push_back(bridge->builted);
    }
    // 0.1 s in frames of 1/16 s is two frames.
    EXPECT_EQ(builtPerFrame, (std::vector<int>{1, 2, 2, 3, 3, 4, 4, 5, 5, 5}));
    EXPECT_EQ(queen->groupSize, 3);
    EXPECT_EQ(queen->currentGroupSize, 3);
    // The fifth follower leaves in the eighth of the ten frames above. The two frames after it and
    // these eight make 0.625 s, enough for its run.
    frames(8);  // each runs to its plank in 0.5 s
    for (int i = 0; i < 8; ++i) {
        auto* member = controller(crowd[std::size_t(i)]);
        if (i < 3) {
            EXPECT_EQ(member->state, 0) << "the first placed stay with the queen";
            EXPECT_TRUE(member->bridgeIn) << "narrowed into the funnel";
            continue;
        }
        // The tail went first: the last follower lies on the first plank.
        const int plank = 7 - i;
        EXPECT_EQ(member->state, 2);
        EXPECT_EQ(member->animator->currentState(), "bridge_pose");
        EXPECT_FLOAT_EQ(member->targetPos.z, 95 + 2.f * float(plank) + 1) << "follower " << i;
    }
    EXPECT_EQ(timesPlayed("slot1"), 5);
}

TEST_F(Bridges, ThreeFollowersLeaveTheRestOfTheGapOpen) {
    spawn(3);
    addBridge(5);
    frames(1);
    at(kApproachZ);
    // Only changes of length are noted, starting with the first plank laid in the frame of
    // arrival. Three followers cannot finish five planks, so the deck grows by 2 for each one sent
    // and stops at 6, with 4 units still open.
    std::vector<float> lengths{deck().second - deck().first};
    for (int i = 0; i < 8; ++i) {
        frames(1);
        if (deck().second - deck().first != lengths.back()) lengths.push_back(deck().second - deck().first);
    }
    EXPECT_EQ(lengths, (std::vector<float>{2, 4, 6}));
    EXPECT_FLOAT_EQ(deck().first, -5);
    EXPECT_EQ(bridge->builted, 3);
    EXPECT_EQ(queen->groupSize, 0);
}

TEST_F(Bridges, ABridgeStartedBeforeIsResumedAtItsNextPlank) {
    spawn(8);
    addBridge(5, 2);
    frames(1);
    // Taken before the approach, since the tail is the first to leave the list.
    pf::SceneObject* tail = queen->listCrowd.back();
    at(kApproachZ);
    frames(1);
    EXPECT_EQ(bridge->builted, 3);
    EXPECT_FLOAT_EQ(controller(tail)->targetPos.z, 95 + 4 + 1) << "the third plank's centre";
    frames(6);
    EXPECT_EQ(bridge->builted, 5);
    EXPECT_EQ(queen->groupSize, 5) << "three followers finish it";
}

TEST_F(Bridges, LeavingTheApproachStopsFeedingAndTheMarkerResumesIt) {
    spawn(3);
    addBridge(5);
    frames(1);
    at(kApproachZ);
    // One frame after the first plank, so the second follower, due after two, has not been sent
    // yet.
    at(kOffZ);  // out of the approach before the marker
    EXPECT_FALSE(queen->bridgeIn);
    EXPECT_EQ(queenState(), "walk_sexy");
    EXPECT_FALSE(trailOn());
    frames(6);
    EXPECT_EQ(bridge->builted, 1);
    // The marker covers 91.75 to 92.25, beyond the approach's end at 90, so bridgeMark alone keeps
    // the feeding going here.
    at(kMarkZ);
    EXPECT_TRUE(queen->bridgeMark);
    EXPECT_EQ(queenState(), "queen_walk_marching");
    EXPECT_TRUE(trailOn());
    frames(6);
    EXPECT_EQ(bridge->builted, 3) << "the mark carries feeding on outside the approach";
    at(kOutZ);
    EXPECT_FALSE(queen->bridgeMark);
    EXPECT_FALSE(queen->bridgeIn);
    EXPECT_EQ(queenState(), "walk_sexy");
    EXPECT_FALSE(trailOn());
}

// The marker still sets its flag, but with builted equal to size neither the march, the trail nor
// the feeding starts. The four frames at the end would be long enough to send followers at one per
// 0.1 s.
TEST_F(Bridges, TheMarkerOfACompleteBridgeLeavesTheQueenWalking) {
    spawn(3);
    addBridge(5, 5);
    frames(1);
    at(kApproachZ);
    at(kOffZ);
    at(kMarkZ);
    EXPECT_TRUE(queen->bridgeMark);
    EXPECT_EQ(queenState(), "walk_sexy");
    EXPECT_FALSE(trailOn());
    frames(4);
    EXPECT_EQ(queen->groupSize, 3);
}

TEST_F(Bridges, TheBridgeTriggerFlipsTheApproachFlag) {
    addTrigger(engine.world.create("Holder"), "Bridge", 40, 0.5f);
    frames(1);
    at(40);
    EXPECT_TRUE(queen->bridgeIn);
    // She has to leave before she can enter again. Only entering flips the flag: if leaving
    // flipped it too, the second visit would end with it set.
    at(kOffZ);
    at(40);
    EXPECT_FALSE(queen->bridgeIn);
}

// The trigger's parent has no BridgeController, so the queen must neither set the flag nor keep a
// bridge, and the crowd stays whole.
TEST_F(Bridges, AnApproachWithoutABridgeDoesNothing) {
    spawn(3);
    addTrigger(engine.world.create("NoBridge"), "BridgeIn", 40, 4);
    frames(1);
    at(40);
    EXPECT_FALSE(queen->bridgeIn);
    EXPECT_EQ(queen->encounteredBridge, nullptr);
    frames(4);
    EXPECT_EQ(queen->groupSize, 3);
}

// Planks that land while no red gate is known add up in the static temporaryMinus. The first
// follower to touch a gate makes it the active one, takes that sum off its number and resets the
// sum: 5 - 3 = 2.
TEST_F(Bridges, PlanksLaidBeforeTheRedGateIsKnownAreTakenOffItsNumberByTheFirstToTouchIt) {
    spawn(4);
    addBridge(3);
    frames(1);
    at(kApproachZ);
    frames(14);  // the third is sent 0.25 s in and runs 0.5 s to its plank
    EXPECT_EQ(game::QueenHandler::temporaryMinus, 3);
    EXPECT_EQ(logLines("temporary minus").size(), 3u);
    at(kOutZ);
    // One follower is left, one unit behind the queen: a narrow gate there meets it alone.
    pf::SceneObject& gate = addRedGate(5, {0, 0, 30 - 1}, 0.5f);
    // The gate gets a frame of its own while the rig is still far off at 107, before anyone
    // touches it.
    frames(1);
    at(30);
    EXPECT_EQ(game::QueenHandler::activeBridge, &gate);
    EXPECT_EQ(counterOf(gate).quantity, 2);
    EXPECT_EQ(game::QueenHandler::temporaryMinus, 0);
    frames(6);
    // The glide uses the 5 from before the subtraction: 29 + 10 = 39, where the reduced number
    // would give 33.
    EXPECT_FLOAT_EQ(gate.position().z, 29 + 2 * 5) << "glided by twice the number it had when touched";
}

TEST_F(Bridges, TheQueenAtTheRedGateSettlesItsNumberAndClearsTheSharedCount) {
    struct Case {
        int size, builted, quantity;
        int after;
        bool opens;
    };
    // A complete bridge brings the number to 0 and opens the gate. With 3 of 5 planks, a gate at 2
    // stays at 2 and shut, and a gate already at 0 opens.
    const Case cases[] = {{5, 5, 2, 0, true}, {5, 3, 2, 2, false}, {5, 3, 0, 0, true}};
    float z = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.builted) + " of " + std::to_string(c.size));
        game::BridgeController& b = addBridge(c.size, c.builted);
        // Earlier gates stay in the world, so each new one stands 10 further on, at 30, 40 and 50,
        // and the queen meets one at a time.
        pf::SceneObject& gate = addRedGate(c.quantity, {0, 0, z += 10});
        frames(1);
        // Set by hand, as she comes to the gate without having crossed an approach. The pending 4
        // must be dropped, not subtracted: the second row keeps its 2.
        queen->encounteredBridge = &b;
        game::QueenHandler::activeBridge = &gate;
        game::QueenHandler::temporaryMinus = 4;
        at(z);
        EXPECT_EQ(counterOf(gate).quantity, c.after);
        EXPECT_EQ(counterOf(gate).text->text, "-" + std::to_string(c.after));
        EXPECT_EQ(counterOf(gate).object().get<pf::AnimationPlayer>()->enabled(), c.opens);
        EXPECT_EQ(game::QueenHandler::activeBridge, nullptr);
        EXPECT_EQ(game::QueenHandler::temporaryMinus, 0);
    }
    queen->encounteredBridge = nullptr;
    // Static, so it would outlive this test's scene if it were left pointing at a gate.
    game::QueenHandler::activeBridge = nullptr;
    bridge->forceRefreshNumber();  // no red gate active: nothing to settle, nothing breaks
}
