/*
 * Checks that settings and analytics reach their files in the data folder, and that trouble with
 * those files is logged while the game's values stay usable. Each test gets a fresh folder and log
 * from the fixture, and a restart is played by constructing another FileSettings on the same
 * folder. Writers save as they are called, not when destroyed, so some tests read the files while
 * the writer is still alive. Failures are counted as log lines, which must not repeat.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/analytics/file_analytics.h"
#include "platform/settings/file_settings.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class DataFolder : public testing::Test {
protected:
    void SetUp() override { log.keepLines(true); }
    // A file that cannot be opened reads as an empty string.
    std::string read(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file when
    // write returns.
    void write(const fs::path& p, const std::string& text) const { std::ofstream(p) << text; }

    testsupport::TempDir temp{"data"};
    // Refers into temp, so temp must stay declared before it.
    const fs::path& dir = temp.path();
    pf::Log log;
};

}  // namespace

TEST_F(DataFolder, SettingsSurviveARestartInAFileAPersonCanRead) {
    {
        pf::FileSettings s(dir, log);
        EXPECT_FALSE(s.hasKey("level"));
        EXPECT_EQ(s.getInt("level", 1), 1);
        s.setInt("level", 3);
        s.setString("RandomLevel1", "4,7,2");
    }
    pf::FileSettings again(dir, log);
    EXPECT_EQ(again.getInt("level"), 3);
    EXPECT_EQ(again.getString("RandomLevel1"), "4,7,2");
    EXPECT_EQ(again.getString("level", "none"), "none");  // an int is not a string
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(read(dir / "settings.json")),
              nlohmann::json::parse(R"({"level": 3, "RandomLevel1": "4,7,2"})"));
    for (const auto& entry : fs::directory_iterator(dir))  // no temporary file left behind
        EXPECT_EQ(entry.path().filename(), "settings.json");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataFolder, ADamagedSettingsFileIsKeptAsideAndTheGameStartsFromDefaults) {
    // Cut off, not an object, a fraction, a nested object: the last three are valid JSON but do
    // not map names to ints or strings.
    const char* damaged[] = {"{\"level\": 3", "[1, 2]", "{\"level\": 2.5}", "{\"level\": {\"x\": 1}}"};
    int n = 0;
    for (const char* text : damaged) {
        ++n;
        write(dir / "settings.json", text);
        pf::FileSettings s(dir, log);
        EXPECT_FALSE(s.hasKey("level")) << text;
        // Files set aside in earlier rounds stay in the folder, so the suffix counts up from 1 to
        // 4 and none is overwritten.
        const fs::path aside = dir / ("settings.json.damaged-" + std::to_string(n));
        EXPECT_EQ(read(aside), text);  // nothing lost: a person may mend it
        EXPECT_FALSE(fs::exists(dir / "settings.json"));
        s.setInt("level", 1);
        // s is still alive, so setInt itself must have written the file.
        EXPECT_EQ(pf::FileSettings(dir, log).getInt("level"), 1);
        fs::remove(dir / "settings.json");
    }
    ASSERT_EQ(log.lines().size(), 4u);  // once each
    EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos);
}

TEST_F(DataFolder, AFailedWriteIsSaidOnceAndKeepsTheOldFile) {
    {
        pf::FileSettings s(dir, log);
        s.setInt("level", 2);
    }
    const std::string before = read(dir / "settings.json");
    // A folder where the temporary file would go stops the write even for root.
    const fs::path blocker = dir / ("settings.json.tmp-" + std::to_string(getpid()));
    fs::create_directory(blocker);
    pf::FileSettings s(dir, log);
    s.setInt("level", 5);
    s.setInt("diamond", 9);
    EXPECT_EQ(s.getInt("level"), 5);  // the game goes on with what it set
    EXPECT_EQ(read(dir / "settings.json"), before);
    // Two failed writes, one line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not write"), std::string::npos);
    fs::remove(blocker);
}

TEST_F(DataFolder, AReadOnlyFolderKeepsTheOldFileAndAnalyticsSayItOnce) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    {
        pf::FileSettings s(dir, log);
        s.setInt("level", 2);
    }
    const std::string before = read(dir / "settings.json");
    // Only the folder is locked. Its files keep their own permissions, so the unchanged
    // settings.json shows that saving does not overwrite it in place.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    pf::FileSettings s(dir, log);
    s.setInt("level", 5);
    EXPECT_EQ(read(dir / "settings.json"), before);
    pf::FileAnalytics a(dir, log);
    a.gameStarted("1");
    a.gameStarted("2");
    EXPECT_EQ(log.lines().size(), 2u);  // one for settings, one for analytics
}

TEST_F(DataFolder, AnalyticsAppendOneJsonLinePerEvent) {
    write(dir / "analytics.jsonl", "{\"event\":\"game_started\",\"level\":\"1\"}\n");
    {
        pf::FileAnalytics a(dir, log);
        a.gameStarted("3");
        // A game_started line with a one-digit level is 36 characters plus a newline.
        EXPECT_EQ(read(dir / "analytics.jsonl").size(), 2 * 37u);  // flushed at once, not at exit
        a.gameFinished(true, 2.f, "3");
    }
    EXPECT_EQ(read(dir / "analytics.jsonl"),
              "{\"event\":\"game_started\",\"level\":\"1\"}\n"
              "{\"event\":\"game_started\",\"level\":\"3\"}\n"
              "{\"event\":\"game_finished\",\"success\":true,\"score\":2.0,\"level\":\"3\"}\n");
}
