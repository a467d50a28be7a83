/*
 * Checks the settings store and the analytics writer against real files, through a fixture that
 * gives each test its own folder and log. A test puts the folder into some state, constructs a
 * FileSettings on it, and then compares three things: what the getters return, what is on disk,
 * and which lines the log kept. Construction is when the file is read, damage set aside and
 * leftovers cleared, so the folder has to be prepared first. Setters save as they are called,
 * which lets a test read the file back while the object is still alive.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <climits>
#include <functional>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/analytics/file_analytics.h"
#include "platform/settings/file_settings.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The order of the members matters: dir is a reference into temp, and members are initialised as
// declared, so temp has to come first. GoogleTest builds a new fixture for each test, so neither
// files nor log lines carry over from one test to the next.
class DataFolder : public testing::Test {
protected:
    void SetUp() override { log.keepLines(true); }
    // A file that cannot be opened gives an empty string, the same as a file with nothing in it.
    std::string read(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary, so it is flushed and closed by the end of the statement and the
    // next line can already read the file. An existing file is truncated, and the string is
    // written by its length, so NUL bytes inside it reach the disk.
    void write(const fs::path& p, const std::string& text) const { std::ofstream(p) << text; }

    testsupport::TempDir temp{"data"};
    const fs::path& dir = temp.path();
    pf::Log log;
    // The game's own table, as the game passes it.
    const pf::SettingRules rules = {{"level", pf::SettingRule::Kind::Int, 1, INT_MAX},
                                    {"diamond", pf::SettingRule::Kind::Int, 0, INT_MAX},
                                    {"RandomLevel1", pf::SettingRule::Kind::String}};
};

}  // namespace

TEST_F(DataFolder, SettingsSurviveARestartInAFileAPersonCanRead) {
    {
        // The inner scope destroys this object before the next one is built, so the second can
        // know the values only from the file.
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
    // Comparing parsed JSON leaves key order and spacing free to change; only the keys, values and
    // their types are pinned.
    EXPECT_EQ(nlohmann::json::parse(read(dir / "settings.json")),
              nlohmann::json::parse(R"({"level": 3, "RandomLevel1": "4,7,2"})"));
    for (const auto& entry : fs::directory_iterator(dir))  // no temporary file left behind
        EXPECT_EQ(entry.path().filename(), "settings.json");
    EXPECT_TRUE(log.lines().empty());
}

// Files that hold no settings at all: truncated, empty, binary, a list, nested past any
// sense, too large to be ours.
TEST_F(DataFolder, AFileOfNoSettingsIsKeptAsideWholeAndTheGameStartsFromDefaults) {
    // The binary text needs its explicit length of 5: it starts with a NUL, and without the length
    // the string would end there and be empty. The last text is well-formed JSON whose padding
    // alone is kLargestFile characters, so only its size can get it refused.
    const std::string damaged[] = {"{\"level\": 3", "", std::string("\x00\xff\x13{\x01", 5), "[1, 2]",
                                   std::string(100000, '[') + std::string(100000, ']'),
                                   "{\"level\": 3, \"pad\": \"" + std::string(pf::FileSettings::kLargestFile, 'x') + "\"}"};
    int n = 0;
    for (const std::string& text : damaged) {
        ++n;
        SCOPED_TRACE(text.substr(0, 20));
        write(dir / "settings.json", text);
        pf::FileSettings s(dir, log, rules);
        EXPECT_FALSE(s.hasKey("level"));
        // Files set aside stay in the folder from one round to the next, so the number climbs with
        // n: the first text goes to damaged-1, the sixth to damaged-6. An earlier copy is not
        // overwritten.
        const fs::path aside = dir / ("settings.json.damaged-" + std::to_string(n));
        EXPECT_EQ(read(aside), text);  // nothing lost: a person may mend it
        EXPECT_FALSE(fs::exists(dir / "settings.json"));
        s.setInt("level", 1);
        // A second object reads the file while s still exists, so the value must have been saved
        // by setInt itself and not by a destructor.
        EXPECT_EQ(pf::FileSettings(dir, log, rules).getInt("level"), 1);
        fs::remove(dir / "settings.json");
    }
    // Each round opens the settings twice, but the second time the file is the good one just
    // saved, so six texts give six lines.
    ASSERT_EQ(log.lines().size(), std::size(damaged));  // once each
    EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos);
    EXPECT_NE(log.lines()[4].find("nesting deeper than"), std::string::npos) << log.lines()[4];
}

// One bad value costs its own key: the rest is kept, the file as it was is copied aside,
// and the file itself is not touched until the game saves.
TEST_F(DataFolder, AValueThatBreaksItsRuleIsSetAsideAloneAndTheOtherKeysAreKept) {
    struct Case {
        const char* level;
        const char* said;
    } cases[] = {
        {"1.5", "\"level\" is 1.5, expected a whole number from 1 to 2147483647"},
        {"\"3\"", "\"level\" is \"3\""},
        {"0", "\"level\" is 0"},
        {"4294967298", "\"level\" is 4294967298"},  // would read as 2 if cut to 32 bits
        {"2147483648", "\"level\" is 2147483648"},
        {"1e400", nullptr},                       // not JSON at all: the whole file goes aside
        {"{\"x\": 1}", "\"level\" is {\"x\":1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Emptying the folder restarts the numbering, which is why each case below expects its
        // copy at damaged-1.
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        // A new Log replaces the one SetUp prepared, so keeping lines has to be switched on again.
        log = pf::Log();
        log.keepLines(true);
        const std::string text = std::string("{\"level\": ") + c.level + ", \"diamond\": 120, \"RandomLevel1\": \"3,1\"}";
        write(dir / "settings.json", text);
        pf::FileSettings s(dir, log, rules);
        EXPECT_FALSE(s.hasKey("level"));
        ASSERT_EQ(log.lines().size(), 1u);
        // A null said marks the text that does not parse. No single key can be rescued from it, so
        // diamond is gone too, and the checks on a file left in place do not apply.
        if (!c.said) {
            EXPECT_FALSE(s.hasKey("diamond"));
            continue;
        }
        EXPECT_EQ(s.getInt("diamond"), 120);
        EXPECT_EQ(s.getString("RandomLevel1"), "3,1");
        EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
        EXPECT_EQ(read(dir / "settings.json"), text);
        EXPECT_EQ(read(dir / "settings.json.damaged-1"), text);
        s.setInt("level", 4);
        EXPECT_EQ(nlohmann::json::parse(read(dir / "settings.json")),
                  nlohmann::json::parse(R"({"level": 4, "diamond": 120, "RandomLevel1": "3,1"})"));
    }
}

TEST_F(DataFolder, KeysWithoutARuleKeepWhatTheSettingsCanHoldAndNulsAreSaidInFull) {
    write(dir / "settings.json", std::string("{\"soundOn\": false, \"name\": \"x\", \"big\": 99999999999, \"a\\u0000b\": [1]}"));
    pf::FileSettings s(dir, log, rules);
    EXPECT_TRUE(s.hasKey("soundOn"));
    EXPECT_FALSE(s.getBool("soundOn", true));
    EXPECT_EQ(s.getString("name"), "x");
    EXPECT_FALSE(s.hasKey("big"));
    // One line each for the list and the oversized number; the bool and the string are kept
    // silently. The NUL key is reported first although it stands last in the file.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("\"a\\u0000b\" is [1], expected"), std::string::npos) << log.lines()[0];
}

// A file the game cannot read is not damage: it is said once, left alone, and nothing of
// this run is saved over it.
TEST_F(DataFolder, AFileThatCannotBeReadIsLeftAloneAndNothingIsSavedOverIt) {
    // Each make puts a different obstacle at the settings path, and said is a piece of the reason
    // the log must give. The symlink names itself as its target, so following it never reaches a
    // file.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* said;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(dir / "settings.json"); }, "it is a folder"},
        {"a symlink loop", [&] { fs::create_symlink("settings.json", dir / "settings.json"); }, "symbolic links"},
        {"no permission",
         [&] {
             write(dir / "settings.json", "{\"level\": 27}");
             fs::permissions(dir / "settings.json", fs::perms::none);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "no permission" && geteuid() == 0) continue;  // root reads it anyway
        // The previous case may have left a folder or a link here. remove_all handles both, and
        // removes a link itself without following it.
        fs::remove_all(dir / "settings.json");
        log = pf::Log();
        log.keepLines(true);
        c.make();
        pf::FileSettings s(dir, log, rules);
        EXPECT_FALSE(s.saves());
        s.setInt("level", 2);
        EXPECT_EQ(s.getInt("level"), 2);  // the game goes on in memory
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("left as it is"), std::string::npos);
        std::size_t entries = 0;
        // Any other name adds 100, so a total of 1 means settings.json is there and alone: one
        // extra file would give 101, an empty folder 0.
        for (const auto& e : fs::directory_iterator(dir)) entries += e.path().filename() == "settings.json" ? 1 : 100;
        EXPECT_EQ(entries, 1u);  // nothing set aside, nothing written beside it
    }
}

TEST_F(DataFolder, TemporaryFilesOfRunsThatAreGoneAreRemovedAndNoOthers) {
    // The child exits at once and waitpid reaps it. Until then it would remain a zombie whose
    // process id still exists, and its file would not belong to a run that is gone.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string ours = "settings.json.tmp-" + std::to_string(gone);
    const std::string live = "settings.json.tmp-" + std::to_string(getppid());  // a process that is running
    for (const std::string& name : {ours, live, std::string("settings.json.tmp-notapid"), std::string("other.tmp-1")})
        write(dir / name, "{}");
    pf::FileSettings s(dir, log, rules);
    EXPECT_FALSE(fs::exists(dir / ours));
    EXPECT_TRUE(fs::exists(dir / live));
    EXPECT_TRUE(fs::exists(dir / "settings.json.tmp-notapid"));
    EXPECT_TRUE(fs::exists(dir / "other.tmp-1"));
}

TEST_F(DataFolder, ReadOnlySettingsReadTheFileAndWriteNothing) {
    write(dir / "settings.json", "{\"level\": 27, \"diamond\": 94}");
    pf::FileSettings s(dir, log, rules, pf::FileSettings::Saving::ReadOnly);
    EXPECT_EQ(s.getInt("level"), 27);
    s.setInt("level", 28);
    EXPECT_EQ(s.getInt("level"), 28);
    // The comparison is on the raw text, so even rewriting the same values in another layout would
    // fail.
    EXPECT_EQ(read(dir / "settings.json"), "{\"level\": 27, \"diamond\": 94}");
}

TEST_F(DataFolder, AFailedWriteIsSaidOnceAndKeepsTheOldFile) {
    {
        pf::FileSettings s(dir, log);
        s.setInt("level", 2);
    }
    const std::string before = read(dir / "settings.json");
    // A folder where the temporary file would go stops the write even for root.
    const fs::path blocker = dir / ("settings.json.tmp-" + std::to_string(getpid()));
    // The name carries this process's own id, so it is the path the next save will try to open. It
    // must exist before the first setInt below.
    fs::create_directory(blocker);
    pf::FileSettings s(dir, log);
    s.setInt("level", 5);
    s.setInt("diamond", 9);
    EXPECT_EQ(s.getInt("level"), 5);  // the game goes on with what it set
    EXPECT_EQ(read(dir / "settings.json"), before);
    // Both setInt calls fail to save, yet only the first is reported.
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
    // Read and execute let the owner list the folder and open what is in it, but not create or
    // rename entries. A save that goes through a temporary file therefore fails before it touches
    // the old one.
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
    // The line already there must survive, which shows that opening appends and does not truncate.
    write(dir / "analytics.jsonl", "{\"event\":\"game_started\",\"level\":\"1\"}\n");
    {
        pf::FileAnalytics a(dir, log);
        a.gameStarted("3");
        // A game_started line with a one-digit level is 36 characters plus the newline, so the old
        // line and the new one make 74 bytes.
        EXPECT_EQ(read(dir / "analytics.jsonl").size(), 2 * 37u);  // flushed at once, not at exit
        a.gameFinished(true, 2.f, "3");
    }
    EXPECT_EQ(read(dir / "analytics.jsonl"),
              "{\"event\":\"game_started\",\"level\":\"1\"}\n"
              "{\"event\":\"game_started\",\"level\":\"3\"}\n"
              "{\"event\":\"game_finished\",\"success\":true,\"score\":2.0,\"level\":\"3\"}\n");
}
