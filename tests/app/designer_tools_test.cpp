// The tools a level designer uses, through the real program: the layout checks of
// `retinue check` on a tiny level, `retinue describe`, and a bot's run recorded and replayed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_program.h"
#include "tests/support/temp_dir.h"

using app_test::Ran;
using app_test::runRetinue;
namespace fs = std::filesystem;

namespace {

// A level of bare objects: a queen, ground, a gate pair, a saw stand, finales.
struct Layout {
    float holeFrom = 20, holeTo = 20;  // no hole unless they differ
    float gateWidth = 7.2f;
    float sawX = 3;
    bool boss = false, pyramid = true;
};

std::string box(const char* name, const char* tag, float x, float z, float w, float d, bool trigger) {
    char buf[400];
    std::snprintf(buf, sizeof buf,
                  R"({"name": "%s", "tag": "%s", "position": [%g, 0, %g], "components": [{"type": "BoxVolume", )"
                  R"("isTrigger": %s, "center": [0, %s, 0], "size": [%g, 1, %g]}]})",
                  name, tag, double(x), double(z), trigger ? "true" : "false", trigger ? "0.5" : "-0.5", double(w), double(d));
    return buf;
}

std::string sceneOf(const Layout& l) {
    std::string objects = R"({"name": "Queen", "tag": "Queen"})";
    auto add = [&](const std::string& o) { objects += ",\n" + o; };
    add(box("Ground1", "", 0, (l.holeFrom - 10) / 2, 17.52f, l.holeFrom + 10, false));
    add(box("Ground2", "", 0, (l.holeTo + 120) / 2, 17.52f, 120 - l.holeTo, false));
    add(box("GateLeft", "Gate", -4.38f, 40, l.gateWidth, 0.5f, true));
    add(box("GateRight", "Gate", 4.38f, 40, l.gateWidth, 0.5f, true));
    add(box("Saw", "SawStand", l.sawX, 60, 3, 1, true));
    if (l.pyramid) add(box("Finish", "TriggerFinish", 0, 100, 17.52f, 1, true));
    if (l.boss) add(box("Boss", "BossFight2", 0, 105, 17.52f, 1, true));
    return "{\"objects\": [\n" + objects + "\n]}\n";
}

}  // namespace

TEST(LayoutCheck, EachFaultOfALevelIsNamedWithItsPlaceAndId) {
    struct Case {
        const char* what;
        Layout layout;
        const char* id;       // empty: the level is sound
        const char* mentions;
    } cases[] = {
        {"sound", {}, "", ""},
        {"hole", {.holeFrom = 20, .holeTo = 26}, "[track-hole]", "z 20 to 26"},
        {"gates a middle lane meets both of", {.gateWidth = 8.4f}, "[gates-too-close]", "/GateLeft"},
        {"saw stand beside the track", {.sawX = 11}, "[off-track]", "/Saw"},
        {"two finales", {.boss = true}, "[finale-count]", "found 2 finales"},
        {"no finale", {.pyramid = false}, "[finale-count]", "found 0 finales"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::TempDir temp("layout");
        fs::create_directories(temp.path() / "content" / "scenes");
        const fs::path scene = temp.path() / "content" / "scenes" / "Level1.json";
        std::ofstream(scene) << sceneOf(c.layout);
        const Ran r = runRetinue({"check", scene.string()});
        if (!*c.id) {
            EXPECT_EQ(r.status, 0) << r.out;
            continue;
        }
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(r.lines().size(), 1u) << r.out;
        const std::string line = r.lines()[0];
        EXPECT_EQ(line.rfind(scene.string() + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.id), std::string::npos) << line;
        EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
        EXPECT_NE(line.find("expected"), std::string::npos) << line;
    }
}

TEST(Describe, ListsEveryClassWithItsFieldsKindsAndDefaults) {
    const Ran all = runRetinue({"describe"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("\nQueenHandler\n"), std::string::npos);
    const Ran one = runRetinue({"describe", "CharacterMover"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.lines()[0], "CharacterMover");
    EXPECT_NE(one.out.find("widthPlayArea  a number"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("default 17.52\n"), std::string::npos) << one.out;
    const Ran none = runRetinue({"describe", "Nobody"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("\"Nobody\""), std::string::npos) << none.err;
}

// What a bot played, written as an input script, plays the same game again.
TEST(Replay, ARecordedRunReplaysToTheSameLogAndResult) {
    const testsupport::TempDir temp("replay");
    const std::string script = (temp.path() / "played.txt").string();
    const Ran played = runRetinue({"run", "--scene", "Level1", "--bot", "random", "--seed", "3", "--until-result",
                                   "--data-dir", (temp.path() / "a").string(), "--record", script});
    ASSERT_EQ(played.status, 0) << played.err;
    const Ran again = runRetinue({"run", "--scene", "Level1", "--input", script, "--until-result", "--seed", "3",
                                  "--data-dir", (temp.path() / "b").string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, played.out);
    EXPECT_NE(played.closing()["result"], "none");
}

// From the start scene the stored level picks the level, and the recorded game stores its own
// win: the recording keeps the progress it started from, and the replay from it plays the same
// level to the same log, while the player's own progress has moved on.
TEST(Replay, ARecordingFromTheStartSceneReplaysFromTheProgressItStartedWith) {
    const testsupport::TempDir temp("replaystart");
    const fs::path data = temp.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << "{\"level\": 3, \"diamond\": 40}\n";
    const std::string script = (temp.path() / "played.txt").string();
    const Ran played = runRetinue({"run", "--scene", "Start", "--bot", "skilled", "--until-result", "--data-dir",
                                   data.string(), "--record", script});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(played.closing()["result"], "win") << played.out;
    std::ifstream header(script);
    std::string text((std::istreambuf_iterator<char>(header)), {});
    EXPECT_NE(text.find("--data-dir " + script + ".data --input " + script), std::string::npos) << text;

    const Ran again = runRetinue({"run", "--scene", "Start", "--input", script, "--until-result", "--data-dir", script + ".data"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, played.out);
    const Ran fromMoved = runRetinue({"run", "--scene", "Start", "--input", script, "--seconds", "1", "--data-dir", data.string()});
    EXPECT_NE(fromMoved.closing()["scene"], played.closing()["scene"]) << "the player's progress has moved on a level";

    // A replay recorded again from its own kept folder starts from that folder as it stands.
    const std::string kept = script + ".data";
    std::ofstream(kept + "/settings.json") << "{\"level\": 2}\n";
    const Ran rerecorded = runRetinue({"run", "--scene", "Start", "--input", script, "--seconds", "1", "--data-dir", kept,
                                       "--record", script});
    ASSERT_EQ(rerecorded.status, 0) << rerecorded.err;
    EXPECT_EQ(rerecorded.closing()["scene"], "Level2") << rerecorded.out;
}

// The sounds a run played, with the slot the scene's AudioManager plays each clip from.
TEST(Report, SaysTheSoundsPlayedWithTheirSlotsAndTimes) {
    const testsupport::TempDir temp("sounds");
    const Ran r = runRetinue({"run", "--scene", "Level1", "--bot", "skilled", "--seconds", "3", "--data-dir",
                              (temp.path() / "data").string(), "--report", "sounds"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto sounds = r.closing()["report"]["sounds"];
    ASSERT_TRUE(sounds.is_array());
    bool diamond = false;
    for (const auto& s : sounds)
        if (s["slot"] == 5 && s["clip"] == "diamond_ping" && s["time"].get<double>() > 0.5) diamond = true;
    EXPECT_TRUE(diamond) << sounds;  // the four diamonds at the start
}
