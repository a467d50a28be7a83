// `retinue shot` plays the stored level but stores nothing, and it ends when it is told to.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef RETINUE_HAS_DESKTOP
#include <SDL2/SDL.h>
#include "app/desktop/offscreen_canvas.h"
#endif
#include "tests/app/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program as a separate process and judges it from outside: one test compares a
// data folder before and after a picture, the other sends a signal and reads how the process
// ended. Both share a fixture that skips them where no offscreen OpenGL canvas can be made, which
// is probed once per process and remembered.
bool glAvailable() {
#ifdef RETINUE_HAS_DESKTOP
    static const bool ok = [] {
        std::string error;
        bool made = app::gfx::OffscreenCanvas::create(16, 16, error) != nullptr;
        SDL_Quit();
        return made;
    }();
    return ok;
#else
    return false;
#endif
}

class ShotProgress : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glAvailable()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    }
    testsupport::TempDir temp{"shotdata"};
    // Must stay declared after temp, since members are initialised in order. This only builds the
    // path; a test that needs the folder creates it.
    const fs::path data = temp.path() / "data";
};

}  // namespace

TEST_F(ShotProgress, APictureOfALevelChangesNothingInTheDataFolder) {
    fs::create_directories(data);
    const std::string before = "{\"level\": 27, \"diamond\": 94}\n";
    std::ofstream(data / "settings.json") << before;
    const fs::path press = temp.path() / "press.txt";
    std::ofstream(press) << "0.1 down 270 700\n0.2 up 270 700\n";
    const auto ran = app_test::runRetinue({"shot", "--scene", "Level5", "--at", "2", "--input", press.string(),
                                           "--out", (temp.path() / "a.png").string(), "--data-dir", data.string()});
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::ifstream in(data / "settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    std::size_t entries = 0;
    // Any other entry adds 100, so only settings.json alone gives 1: with one stray file the sum
    // is 101, with an empty folder 0.
    for (const auto& e : fs::directory_iterator(data)) entries += e.path().filename() == "settings.json" ? 1 : 100;
    EXPECT_EQ(entries, 1u);  // no analytics, no temporary file
}

TEST_F(ShotProgress, ALongShotEndsOnSigterm) {
    const pid_t child = fork();
    if (child == 0) {
        const std::string out = (temp.path() / "never.png").string();
        const std::string dir = data.string();
        execl(RETINUE_BINARY, RETINUE_BINARY, "shot", "--scene", "Level1", "--at", "86000", "--out", out.c_str(),
              "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit ends the forked copy without running the test
        // process's exit handlers.
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    pid_t done = 0;
    // WNOHANG returns 0 while the child still runs, so 100 polls of 50 ms wait about 5 s.
    for (int i = 0; i < 100 && done == 0; ++i) {
        done = waitpid(child, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "shot went on for 5 s after SIGTERM";
    }
    // The signal itself must end the process; a normal exit, even with status 0, fails here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}
