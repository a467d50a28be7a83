// The crash matrix of a save: a process killed at each step of writing the settings file,
// and at random moments of many saves, leaves the old progress or the new one, whole, and
// the next launch reads it and clears the dead process's temporary file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/settings/file_settings.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using Step = pf::FileSettings::SaveStep;

namespace {

Step gKillAt = Step::Starting;

void killAtStep(Step s) {
    if (s == gKillAt) raise(SIGKILL);
}

const pf::SettingRules kRules = {{"level", pf::SettingRule::Kind::Int, 1, 1 << 30},
                                 {"diamond", pf::SettingRule::Kind::Int, 0, 1 << 30}};

// Runs `body` in a child process and waits for it; true when a SIGKILL ended it.
template <class F> bool killedInChild(F&& body, int killAfterMicros = -1) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    if (killAfterMicros >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros));
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// What the next launch reads, checked whole: both keys there, and nothing said.
struct Launch {
    int level = 0, diamond = 0;
    std::size_t lines = 0;
    bool leftovers = false;
};

Launch nextLaunch(const fs::path& dir) {
    pf::Log log;
    log.keepLines(true);
    pf::FileSettings s(dir, log, kRules);
    Launch l{s.getInt("level", -1), s.getInt("diamond", -1), log.lines().size(), false};
    for (const auto& e : fs::directory_iterator(dir)) l.leftovers |= e.path().filename() != "settings.json";
    return l;
}

void seed(const fs::path& dir, int level) {
    pf::Log log;
    pf::FileSettings s(dir, log, kRules);
    s.setInt("diamond", 2 * level);
    s.setInt("level", level);
}

}  // namespace

TEST(SaveCrashMatrix, AKillAtEachStepLeavesTheOldOrTheNewProgressWhole) {
    struct Case {
        Step step;
        int levelAfter;  // 5 before the save, 6 in it
    } cases[] = {{Step::Starting, 5}, {Step::TemporaryWritten, 5}, {Step::TemporarySynced, 5},
                 {Step::Renamed, 6}, {Step::FolderSynced, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.step));
        testsupport::TempDir temp{"crash"};
        seed(temp.path(), 5);
        gKillAt = c.step;
        const bool killed = killedInChild([&] {
            pf::Log log;
            pf::FileSettings s(temp.path(), log, kRules);
            pf::FileSettings::onSaveStep = killAtStep;
            s.setInt("level", 6);
        });
        ASSERT_TRUE(killed);
        const Launch l = nextLaunch(temp.path());
        EXPECT_EQ(l.level, c.levelAfter);
        EXPECT_EQ(l.diamond, 10);
        EXPECT_EQ(l.lines, 0u);
        EXPECT_FALSE(l.leftovers);  // the dead run's temporary file is gone
    }
}

TEST(SaveCrashMatrix, KillsAtRandomMomentsOfManySavesNeverTearTheFile) {
    testsupport::TempDir temp{"crash"};
    seed(temp.path(), 1);
    std::mt19937 random(20270102);
    int lastLevel = 1;
    for (int run = 0; run < 300; ++run) {
        const int from = lastLevel;
        killedInChild(
            [&] {
                pf::Log log;
                pf::FileSettings s(temp.path(), log, kRules);
                const int start = s.getInt("level", 1);
                for (int i = 1; i < 100000; ++i) s.setInt("level", start + i);
            },
            std::uniform_int_distribution<int>(0, 3000)(random));
        const Launch l = nextLaunch(temp.path());
        ASSERT_EQ(l.lines, 0u) << "run " << run;
        ASSERT_GE(l.level, from) << "run " << run;  // progress never goes back
        ASSERT_EQ(l.diamond, 2) << "run " << run;
        ASSERT_FALSE(l.leftovers) << "run " << run;
        lastLevel = l.level;
    }
    EXPECT_GT(lastLevel, 1);  // some saves landed
}
