/*
 * Calls the program's `run` command with argument lists and judges it from outside: by exit
 * status, by what it prints to its two streams, and by the closing line read as JSON. The fixture
 * gives each test its own temporary folder, which holds the data folder and any scripts the test
 * writes. Most tests pass kFixtures so that scenes come from the test content. Runs within one
 * test share the data folder, so a later run starts from whatever an earlier one stored.
 */
#include <gtest/gtest.h>

#include "run_program.h"
#include "tests/support/temp_dir.h"

using app_test::Ran;
using app_test::runRetinue;
namespace fs = std::filesystem;

namespace {

// An environment setting in NAME=value form, handed to the program beside its arguments; it makes
// the program read scenes from the test data.
const std::string kFixtures = std::string("RETINUE_CONTENT=") + RETINUE_TEST_DATA + "/content";

class RunCommand : public testing::Test {
protected:
    testsupport::TempDir temp{"run"};
    // Refers into `temp`, so `temp` has to stay declared above it: members are initialised in the
    // order of their declaration.
    const fs::path& dir = temp.path();

    // Puts the subcommand and the data folder ahead of the test's own arguments, which keeps a run
    // from touching the data folder of whoever runs the tests.
    Ran run(std::vector<std::string> args, const std::string& env = {}) {
        args.insert(args.begin(), {"run", "--data-dir", (dir / "data").string()});
        return runRetinue(args, env);
    }
    // `name` may lead into a subfolder, but that folder must exist already, since opening a stream
    // does not create it. The file is closed before the path is returned, so a run can read it at
    // once.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
};

}  // namespace

// Status 2 means the arguments themselves are wrong, and 1 means they are well formed but a scene
// or script they name cannot be used. The seed 18446744073709551616 is 2 to the power 64, one more
// than an unsigned 64-bit number can hold, so it must be refused and not wrapped to 0.
TEST_F(RunCommand, ExitStatusSaysWhetherTheArgumentsTheFilesOrTheRunWereAtFault) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"--scene", "Sample", "--seconds", "0.5"}, 0},
        {{"--bogus"}, 2},
        {{"--frame-time", "0"}, 2},
        {{"--frame-time", "fast"}, 2},
        {{"--seconds", "-1"}, 2},
        {{"--screen", "1080"}, 2},
        {{"--seed", "x"}, 2},
        {{"--frame-time", "1e-50"}, 2},  // 0 as a float: the run would never end
        {{"--frame-time", "nan"}, 2},
        {{"--seconds", "inf"}, 2},
        {{"--seed", "-1"}, 2},
        {{"--seed", "18446744073709551616"}, 2},
        {{"--screen", "99999999999x1"}, 2},
        {{"--screen", "-5x10"}, 2},
        {{"--scene", "Nowhere"}, 1},
        {{"--scene", "../scenes/Sample"}, 1},
        {{"--input", (dir / "absent.txt").string()}, 1},
        {{"--input", dir.string()}, 1},  // a folder is no script
        // Where the played input goes is judged before the run, not after minutes of play.
        {{"--bot", "idle", "--record", ""}, 2},
        {{"--bot", "idle", "--record", dir.string()}, 2},
        {{"--bot", "idle", "--record", (dir / "absent" / "rec.txt").string()}, 2},
        {{"--soak", "nan"}, 2},
        {{"--soak", "-1"}, 2},
        {{"--bot", "nobody"}, 2},
    };
    // Expectations let the remaining cases run after a failure, and the joined arguments in the
    // message tell which one it was. A refusal must also say something on the error stream.
    for (const Case& c : cases) {
        const Ran r = run(c.args, kFixtures);
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_EQ(r.status, c.status) << shown << "\n" << r.err;
        if (c.status != 0) {
            EXPECT_FALSE(r.err.empty()) << shown;
        }
    }
    // Calling the program with no subcommand counts as bad arguments, while asking for help is a
    // success and lists the subcommands.
    EXPECT_EQ(runRetinue({}).status, 2);
    const Ran help = runRetinue({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* sub : {"run", "check", "play", "shot"}) EXPECT_NE(help.out.find(sub), std::string::npos) << sub;
}

// The scene's name must be on the error stream and, for the missing scene, standard output must
// stay empty: no log and no closing line. For a file that exists but cannot be accepted, the
// message adds the path of the offending field inside the JSON.
TEST_F(RunCommand, AMissingOrBrokenSceneIsNamedAndNothingRuns) {
    const Ran missing = run({"--scene", "Nowhere"}, kFixtures);
    EXPECT_NE(missing.err.find("\"Nowhere\""), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");
    const Ran broken = run({"--scene", "Broken"}, kFixtures);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("\"Broken\""), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("Broken.json: /objects/0/components/0/sise: "), std::string::npos) << broken.err;
}

// Two seconds in frames of 0.05 s make 40 frames. The run without options gives 600 frames in 10
// s, so the default frame is 1/60 s. No `--report` was passed, so the closing line must not hold a
// "report" key at all.
TEST_F(RunCommand, ClosingLineCountsFramesOfTheFixedFrameTimeAndTheDefaultSceneIsSample) {
    const Ran r = run({"--frame-time", "0.05", "--seconds", "2"}, kFixtures);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = r.closing();
    EXPECT_EQ(j["scene"], "Sample");
    EXPECT_EQ(j["result"], "none");
    EXPECT_EQ(j["frames"], 40);
    EXPECT_DOUBLE_EQ(j["seconds"].get<double>(), 2.0);
    for (const char* key : {"multiplier", "diamonds", "level"}) EXPECT_TRUE(j[key].is_number()) << key;
    EXPECT_FALSE(j.contains("report"));

    const Ran ten = run({}, kFixtures);  // 10 s by default
    EXPECT_EQ(ten.closing()["frames"], 600);
}

// The "report" object is keyed by each request exactly as it was typed. A bare path gives the
// position, a name after the colon gives a flag or the rotation, and Component.field gives a
// component's value. "sounds" has no path, and only its being a list is checked.
TEST_F(RunCommand, ReportsPositionsFlagsRotationsAndFields) {
    const Ran r = run({"--seconds", "0.1", "--report", "/Rig/Queen", "--report", "/Rig/Queen:ContactCounter.contacts",
                       "--report", "/Rig/Queen:ContactCounter.label", "--report", "/Rig/Queen:active",
                       "--report", "/Rig/Queen:rotation", "--report", "sounds"},
                      kFixtures);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rep = r.closing()["report"];
    EXPECT_EQ(rep["/Rig/Queen"], nlohmann::json::parse("[1.0, 0.0, 5.0]"));
    EXPECT_EQ(rep["/Rig/Queen:ContactCounter.contacts"], 4);
    EXPECT_EQ(rep["/Rig/Queen:ContactCounter.label"], "Queen");
    EXPECT_EQ(rep["/Rig/Queen:active"], true);
    EXPECT_EQ(rep["/Rig/Queen:rotation"], nlohmann::json::parse("[0.0, 0.0, 0.0]"));
    EXPECT_TRUE(rep["sounds"].is_array());
}

// A report that reads nothing is a mistake in the command, not a value: it is named, and
// the run ends with the status of bad arguments.
TEST_F(RunCommand, AReportThatLeadsNowhereIsAnErrorNamingIt) {
    struct Case {
        const char* what;
        const char* says;
    } cases[] = {
        {"/Rig/King", "no object at /Rig/King"},
        {"/Rig/Queen:QueenHandler.groupSize", "no QueenHandler component"},
        {"/Rig/Queen:ContactCounter.nothing", "no field \"nothing\""},
        {"/Rig/Queen:colour", "no value \"colour\""},
        {"Rig", "starting with /"},
    };
    for (const Case& c : cases) {
        // A valid report goes first, so one that can be read does not excuse the one that cannot.
        const Ran r = run({"--seconds", "0.1", "--report", "/Rig/Queen", "--report", c.what}, kFixtures);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_NE(r.err.find(c.what), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(RunCommand, ABadInputLineNamesTheFileAndItsLine) {
    // The faulty line is the fourth, a move without its y. The comment and the blank line before
    // it must be counted too, or the number would not lead to the right place in an editor.
    const auto script = write("in.txt", "# a comment\n0 down 10 10\n\n0.5 move 20\n");
    const Ran r = run({"--input", script.string()}, kFixtures);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(script.string() + ":4:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");

    const auto good = write("good.txt", "0 down 540 960  # press\n0.2 move 600 960\n0.4 up 600 960\n");
    EXPECT_EQ(run({"--input", good.string(), "--seconds", "0.5"}, kFixtures).status, 0);
}

// The fall is timed with a margin: a result at about 0.64 s plus one second gives about 1.64 s,
// between the two bounds. The repeated run uses the same data folder, so nothing the first run
// left there may change the output.
TEST_F(RunCommand, TheSampleSceneFallsThroughTheGateAndStopsASecondAfterTheResult) {
    const Ran r = run({"--scene", "Sample", "--until-result", "--report", "/Box"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Gate: Box came in (1)");
    const auto j = r.closing();
    EXPECT_EQ(j["result"], "win");
    // The box reaches the gate after about 0.64 s of falling; the run ends one second later.
    EXPECT_GT(j["seconds"].get<double>(), 1.5);
    EXPECT_LT(j["seconds"].get<double>(), 1.8);
    EXPECT_NEAR(j["report"]["/Box"][1].get<double>(), 1.0, 0.05);  // come to rest on the platform

    // The same arguments give the same run, line for line.
    EXPECT_EQ(run({"--scene", "Sample", "--until-result", "--report", "/Box"}).out, r.out);
}

// The JSON breaks off after a key, so it cannot be parsed. The run must still succeed, with the
// complaint as its first line, and the unreadable file must remain under a numbered name so that
// its contents are not lost.
TEST_F(RunCommand, ADamagedSettingsFileIsSaidInTheLogAndKeptAside) {
    fs::create_directories(dir / "data");
    write("data/settings.json", "{\"level\": ");
    const Ran r = run({"--seconds", "0.1"}, kFixtures);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_GE(r.lines().size(), 2u);
    EXPECT_NE(r.lines()[0].find("damaged"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.json.damaged-1"));
}
