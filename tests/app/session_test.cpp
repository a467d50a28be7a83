/*
 * Drives app::Session directly, without starting the program, and checks what it shares with the
 * command: scene loading, scripted input, stored data and script parsing. A session is built from
 * options, started at a scene and then advanced by `step`, which also carries out requested loads
 * and feeds in script events. The last two tests need no session and call dataDirectory and
 * parseInputScript on their own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/session.h"
#include "game/meta/change_scene.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class SessionTest : public testing::Test {
protected:
    // Sets both folders before a session is built, so scenes come from the test data and anything
    // stored goes to the temporary folder.
    void SetUp() override {
        options.contentDir = fs::path(RETINUE_TEST_DATA) / "content";
        options.dataDir = dir / "data";
    }
    testsupport::TempDir temp{"session"};
    const fs::path& dir = temp.path();
    app::SessionOptions options;
};

}  // namespace

// requestLoad only notes the wish; the load and its error come with the next step. That is why the
// request stands outside the try block and the step inside it. The error must carry both the
// scene's name and the field at fault.
TEST_F(SessionTest, ALaterLoadOfABrokenSceneEndsTheRunNamingTheScene) {
    app::Session s(options);
    s.start("Sample");
    s.step(1.f / 60);
    s.engine().world.requestLoad("Broken");
    try {
        s.step(1.f / 60);
        FAIL() << "a broken scene was loaded";
    } catch (const app::SessionError& e) {
        EXPECT_NE(std::string(e.what()).find("scene \"Broken\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("sise"), std::string::npos) << e.what();
    }
}

// Each entry reads as went-down, went-up, "@" and the pointer's x. In frame 2 the move to 5 and
// the release at 7 arrive together, so it reads "01@7": the last position wins. The flags last one
// frame, so frame 3 shows "00@7".
TEST_F(SessionTest, ScriptEventsReachTheFirstFrameWhoseTimeReachesThem) {
    app::Session s(options);
    s.start("Sample");
    // Frame i covers run time i * 0.1: 0 is frame 0, 0.15 is frame 2, 0.2 is frame 2 too.
    s.setScript(app::parseInputScript("0 down 1 1\n0.15 move 5 5\n0.2 up 7 7\n", "script"));
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        s.step(0.1f);
        const auto& in = s.engine().input;
        seen.push_back(std::to_string(in.pointerWentDown()) + std::to_string(in.pointerWentUp()) + "@" +
                       std::to_string(int(in.pointerPosition().x)));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"10@1", "00@1", "01@7", "00@7"}));
}

// The same session is started three times. The count must stay at 1 and not grow to 2 and 3, as it
// would if a chooser from an earlier start were left in the world.
TEST_F(SessionTest, ARunStartedAgainKeepsOneLevelChooser) {
    app::Session s(options);
    auto choosers = [&s] {
        int n = 0;
        for (const auto& o : s.engine().world.objects()) n += o->getExactly<game::ChangeScene>() != nullptr;
        return n;
    };
    for (int run = 0; run < 3; ++run) {
        s.start("Sample");
        s.step(1.f / 60);
        EXPECT_EQ(choosers(), 1) << "run " << run;
    }
}

// The inner scope destroys the first session before the files are looked for. The second session
// can then know the level 4 only from the data folder.
TEST_F(SessionTest, SettingsAndAnalyticsGoToTheDataFolder) {
    {
        app::Session s(options);
        s.engine().settings().setInt("level", 4);
        s.engine().analytics().gameStarted("4");
    }
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.json"));
    EXPECT_TRUE(fs::exists(dir / "data" / "analytics.jsonl"));
    app::Session again(options);
    EXPECT_EQ(again.engine().settings().getInt("level"), 4);
}

// A given folder is used as it is, without "retinue" added. XDG_DATA_HOME is cleared before HOME
// is set, so the last answer can come only from the home folder.
TEST(DataDirectory, FollowsTheUsersDataFolder) {
    EXPECT_EQ(app::dataDirectory("/given"), fs::path("/given"));
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(app::dataDirectory(), fs::path("/xdg/retinue"));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(app::dataDirectory(), fs::path("/home/someone/.local/share/retinue"));
}

// Each bad line is placed second, after a good one, so the prefix "in.txt:2: " shows that lines
// are counted from 1 and that the good line passed. The table covers missing and surplus words, an
// unknown action, a negative time, and coordinates that are not finite or are far out of range.
TEST(InputScript, BadLinesNameTheirLine) {
    const char* bad[] = {"0 down 1", "x down 1 1", "-1 down 1 1", "0 press 1 1", "0 up 1 1 1", "0 up one 1",
                         "0 down 1e300 1", "0 move 1 -2e6", "0 down nan 1", "\x01\xff\x00 up 1 1"};
    for (const char* line : bad) {
        try {
            app::parseInputScript(std::string("0 down 1 1\n") + line + "\n", "in.txt");
            ADD_FAILURE() << line;
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("in.txt:2: ", 0), 0u) << e.what();
        }
    }
    // Of these four lines only the last yields an event; comment, empty and blank lines yield
    // none, and a trailing comment is cut off.
    EXPECT_EQ(app::parseInputScript("# only a comment\n\n  \n0.5 up 3 4 # trailing\n", "f").size(), 1u);
    // Times going backwards are played in time order.
    const auto events = app::parseInputScript("2 up 1 1\n1 down 1 1\n", "f");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event.kind, pf::PointerEvent::Kind::Down);
}
