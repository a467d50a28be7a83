/*
 * Checks how an AnimationPlayer keeps the time of its state, moves objects by its clips, and is
 * read from content or copied. The tests drive an Engine by hand in steps of a quarter or half
 * second, so the expected times are exact sums of binary fractions. With a clip, the state's time
 * picks a point between two keys and the result is written to the child named by the track.
 * Without one, the state is still named and timed, though nothing moves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content_fixture.h"
#include "platform/anim/animation_json.h"
#include "platform/anim/animation_player.h"
#include "platform/content/registry.h"
#include "platform/engine/engine.h"

using namespace pf;

namespace {

// A quarter turn about z over one second, on the child "Door" (the shape of an opening gate).
AnimationClip quarterTurn(bool loop) {
    AnimationClip clip;
    clip.name = "open";
    clip.length = 1;
    clip.loop = loop;
    // With keys at 0 and 1 second the angle is 90 times the clip's time, so 0.25 s means 22.5
    // degrees.
    clip.tracks.push_back({"Door", TrackProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 0, 90}}}});
    return clip;
}

// Member order matters: the engine comes first because the references below are made from its
// world, and it is destroyed last. The player sits on the root while the track turns the child.
struct Gate {
    Engine e;
    SceneObject& root = e.world.create("Gate");
    SceneObject& door = e.world.create("Door", &root);
    AnimationPlayer& player = *root.add<AnimationPlayer>();
};

// A player without clips on a child, under a parent that can be switched off.
struct Walker {
    Engine e;
    SceneObject& parent = e.world.create("Group");
    SceneObject& self = e.world.create("Walker", &parent);
    // No clips are given, so the tests that use this look at the time alone.
    AnimationPlayer& player = *self.add<AnimationPlayer>();
};

// Enters a state from its frame step, as a follower's controller does.
struct Director : Component {
    static constexpr const char* kTypeName = "Director";
    // Must be set before next, since onFrame calls it without a check.
    AnimationPlayer* player = nullptr;
    const char* next = nullptr;
    void onFrame() override {
        if (next) player->play(next);
        // Cleared at once so that the state is entered in a single frame step, however many frames
        // follow.
        next = nullptr;
    }
};

}  // namespace

// Such a player takes no frame step: its time is what the frames it ran through add up to.
TEST(AnimationPlayer, AStateWithoutClipCountsTheFramesThePlayerRanThrough) {
    // The starting time is 0.5 s in each case. What between does decides how much of the two later
    // frames, another 0.5 s, is added.
    struct Case {
        const char* what;
        std::function<void(Walker&)> between;  // after two frames of a quarter second
        float expected;                        // after two more
    };
    const Case cases[] = {
        {"running on", [](Walker&) {}, 1.f},
        {"disabled", [](Walker& w) { w.player.setEnabled(false); }, 0.5f},
        {"disabled and enabled again", [](Walker& w) { w.player.setEnabled(false); w.player.setEnabled(true); }, 1.f},
        {"its object switched off", [](Walker& w) { w.self.setActive(false); }, 0.5f},
        {"its parent switched off for a frame",
         [](Walker& w) {
             w.parent.setActive(false);
             // This quarter second passes while the parent is off and must not count: five frames
             // run in this case, yet the time ends at 1, not 1.25.
             w.e.frame(0.25f);
             w.parent.setActive(true);
         },
         1.f},
        {"twice as fast", [](Walker& w) { w.player.setSpeed(2); }, 1.5f},
        {"held", [](Walker& w) { w.player.setSpeed(0); }, 0.5f},
        {"entered again", [](Walker& w) { w.player.restart("walk"); }, 0.5f},
    };
    // At double speed the later frames add 1 s to the 0.5 s already there, giving 1.5. The time
    // before the change keeps its old rate. Restarting drops the first 0.5 s and leaves just the
    // later half second.
    for (const Case& c : cases) {
        // A new engine for each case, because between leaves the player or its parents changed.
        Walker w;
        w.player.play("walk");
        w.e.frame(0.25f);
        w.e.frame(0.25f);
        EXPECT_FLOAT_EQ(w.player.stateTime(), 0.5f) << c.what;
        c.between(w);
        w.e.frame(0.25f);
        w.e.frame(0.25f);
        EXPECT_FLOAT_EQ(w.player.stateTime(), c.expected) << c.what;
        // Switching the player or its object off stops the clock but does not forget the state.
        EXPECT_EQ(w.player.currentState(), "walk") << c.what;
    }
}

// Whichever comes first among the frame steps, the one entering the state or the player,
// the state counts from the next frame; entered before the frame steps, from this one.
TEST(AnimationPlayer, AStateEnteredDuringTheFrameStepsCountsFromTheNextFrame) {
    for (bool directorFirst : {true, false}) {
        Engine e;
        SceneObject& o = e.world.create("Follower");
        // The order of adding decides which of the two components takes its frame step first, so
        // both orders are built.
        Director* director = directorFirst ? o.add<Director>() : nullptr;
        AnimationPlayer& player = *o.add<AnimationPlayer>();
        if (!directorFirst) director = o.add<Director>();
        director->player = &player;
        // Lets both components start before the director has anything to enter.
        e.frame(0.25f);
        director->next = "run";
        e.frame(0.25f);
        // The frame that entered the state was 0.25 s long, and none of it counts.
        EXPECT_FLOAT_EQ(player.stateTime(), 0.f) << "director first " << directorFirst;
        e.frame(0.25f);
        EXPECT_FLOAT_EQ(player.stateTime(), 0.25f) << "director first " << directorFirst;
        // Entered outside a frame, so the whole next frame belongs to the state.
        player.play("idle");
        e.frame(0.25f);
        EXPECT_FLOAT_EQ(player.stateTime(), 0.25f) << "entered between frames, director first " << directorFirst;
    }
}

// A copy belongs to no object yet: it holds the state and the time its original had reached.
TEST(AnimationPlayer, ACopyOfARunningPlayerHoldsTheTimeItHadReached) {
    Walker w;
    w.player.play("walk");
    w.e.frame(0.25f);
    w.e.frame(0.25f);
    // Taken after two frames. The third frame moves the original on to 0.75 s and must leave the
    // copy at 0.5 s.
    const AnimationPlayer copy(w.player);
    w.e.frame(0.25f);
    EXPECT_EQ(copy.currentState(), "walk");
    EXPECT_FLOAT_EQ(copy.stateTime(), 0.5f);
    EXPECT_FLOAT_EQ(w.player.stateTime(), 0.75f);
}

// A player that started without clips and is given one applies it from the next state on.
TEST(AnimationPlayer, AClipGivenAfterTheStartPlaysFromTheNextStateEntered) {
    Gate g;
    // The player starts here with an empty list; the clip comes after that.
    g.e.frame(0.25f);
    g.player.clips.push_back(quarterTurn(false));
    g.player.play("open");
    // 1.25 s runs past the clip's one second, so the door holds at 90 degrees and the clip counts
    // as finished.
    for (int i = 0; i < 5; ++i) g.e.frame(0.25f);
    EXPECT_FLOAT_EQ(g.player.stateTime(), 1.25f);
    EXPECT_NEAR(g.door.localEuler().z, 90.f, 1e-3f);
    EXPECT_TRUE(g.player.finished());
}

TEST(AnimationPlayer, LoopingClipWrapsAndOneShotHoldsItsLastKey) {
    struct Case {
        bool loop;
        float expectedZ;
        bool finished;
    };
    // After 1.25 s the looping clip is at 0.25 s of its second round, hence 22.5 degrees; the
    // other stays on its last key.
    for (Case c : {Case{true, 22.5f, false}, Case{false, 90.f, true}}) {
        Gate g;
        g.player.clips.push_back(quarterTurn(c.loop));
        g.player.play("open");
        for (int i = 0; i < 5; ++i) g.e.frame(0.25f);
        // The state's time is not wrapped: it reads 1.25 with the loop as well, and wrapping
        // happens when the keys are looked up.
        EXPECT_FLOAT_EQ(g.player.stateTime(), 1.25f) << "loop " << c.loop;
        EXPECT_NEAR(g.door.localEuler().z, c.expectedZ, 1e-3f) << "loop " << c.loop;
        EXPECT_EQ(g.player.finished(), c.finished) << "loop " << c.loop;
        EXPECT_NEAR(g.root.localEuler().z, 0, 1e-4f) << "only the door turns";
    }
}

TEST(AnimationPlayer, StateWithoutClipIsRecordedAndTimedAndReplayingItCarriesOn) {
    Gate g;
    // Half a second at double speed gives the 1 s expected below.
    g.player.setSpeed(2);
    g.player.play("run");
    g.e.frame(0.5f);
    EXPECT_EQ(g.player.currentState(), "run");
    EXPECT_EQ(g.player.currentClip(), nullptr);
    EXPECT_FLOAT_EQ(g.player.stateTime(), 1.f);
    // play with the current state's name changes nothing, so a controller may call it in each
    // frame; restart is the way back to 0.
    g.player.play("run");
    EXPECT_FLOAT_EQ(g.player.stateTime(), 1.f);
    g.player.restart("run");
    EXPECT_FLOAT_EQ(g.player.stateTime(), 0.f);
    g.player.play("idle");
    EXPECT_EQ(g.player.currentState(), "idle");

    g.player.setEnabled(false);
    g.e.frame(0.5f);
    EXPECT_FLOAT_EQ(g.player.stateTime(), 0.f) << "a disabled player keeps its time";
}

TEST(AnimationPlayer, StartStateAndClipsComeFromAContentFile) {
    Registry reg;
    registerPlatformComponents(reg);
    content_test::ContentDir dir;
    dir.write("scenes/Swing.json", R"({"objects": [{"name": "Arrow", "components": [
        {"type": "AnimationPlayer", "state": "swing", "clips": [
          {"name": "swing", "length": 2, "loop": true, "tracks": [{"path": ".", "property": "rotation",
            "keys": [{"time": 0, "value": [0, 0, -30]}, {"time": 1, "value": [0, 0, 30]},
                     {"time": 2, "value": [0, 0, -30]}]}]}]}]}]})");
    // Here the property is unknown, the list of keys is empty and no length is given. The property
    // is the one that must be named.
    dir.write("scenes/Broken.json", R"({"objects": [{"name": "Arrow", "components": [
        {"type": "AnimationPlayer", "clips": [{"name": "swing", "tracks": [{"property": "spin", "keys": []}]}]}]}]})");
    Engine e;
    loadScene(e, reg, dir.path(), "Swing");
    SceneObject* arrow = e.world.findByName("Arrow");
    ASSERT_NE(arrow, nullptr);
    // The swing goes from -30 to 30 in the first second, so it passes 0 at 0.5 s.
    e.frame(0.5f);
    EXPECT_EQ(arrow->get<AnimationPlayer>()->currentState(), "swing");
    EXPECT_NEAR(arrow->localEuler().z, 0, 1e-3f);
    e.frame(0.5f);
    EXPECT_NEAR(arrow->localEuler().z, 30, 1e-3f);

    try {
        loadScene(e, reg, dir.path(), "Broken");
        // Reached only if loading did not throw; without it a loader that accepts the file would
        // pass the test.
        FAIL() << "a clip with an unknown property must be refused";
    } catch (const ContentError& err) {
        const std::string what = err.what();
        EXPECT_NE(what.find("Broken.json"), std::string::npos) << what;
        EXPECT_NE(what.find("tracks[0].property"), std::string::npos) << what;
    }
}

TEST(AnimationClips, JsonRoundTripKeepsEveryTrack) {
    std::vector<AnimationClip> clips{quarterTurn(true)};
    // The second track differs in path, property and key count, and its one key is not at time 0,
    // so a field that falls back to its default shows.
    clips[0].tracks.push_back({"Door/Knob", TrackProperty::Scale, {{0.5f, {2, 2, 2}}}});
    std::vector<AnimationClip> back;
    std::string error;
    // An assertion that ends the test, as the lines below index into the result.
    ASSERT_TRUE(clipsFromJson(back, clipsToJson(clips), error)) << error;
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].tracks.size(), 2u);
    EXPECT_EQ(back[0].tracks[1].path, "Door/Knob");
    EXPECT_EQ(back[0].tracks[1].property, TrackProperty::Scale);
    EXPECT_TRUE(back[0].loop);
    EXPECT_EQ(back[0].tracks[0].keys[1].value, Vec3(0, 0, 90));
}

// A template's copies each hold their own clips: the player keeps them apart from itself.
TEST(AnimationClips, ACopiedPlayerKeepsItsOwnClipsAndAPlayerWithoutThemHoldsNone) {
    AnimationPlayer original;
    EXPECT_TRUE(original.clips.empty());
    original.clips.push_back(quarterTurn(true));
    AnimationPlayer copy(original);
    // Emptying the original after the copy was made shows whether the two share one list.
    original.clips = std::vector<AnimationClip>{};
    EXPECT_TRUE(original.clips.empty());
    ASSERT_EQ(copy.clips.size(), 1u);
    EXPECT_NE(copy.clipNamed(quarterTurn(true).name), nullptr);
    // Assigning the list of a player without clips must empty this one, not leave its old clip in
    // place.
    copy.clips = original.clips;
    EXPECT_TRUE(copy.clips.empty());
}
