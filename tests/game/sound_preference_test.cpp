// The sound switch in the stored settings, read as the game reads them (its table of keys):
// older files without it play sound, a damaged value plays sound and keeps the rest, and
// storing it keeps the player's progress beside it.
#include <gtest/gtest.h>

#include <fstream>

#include "game/meta/sound_preference.h"
#include "game/meta/stored_progress.h"
#include "platform/log/log.h"
#include "platform/settings/file_settings.h"
#include "tests/support/temp_dir.h"

namespace {

pf::FileSettings gameSettings(const std::filesystem::path& dir, const pf::Log& log) {
    return pf::FileSettings(dir, log, game::storedSettingRules());
}

TEST(SoundPreference, FilesWithoutTheKeyOrWithABadValueMeanSoundOn) {
    struct Case {
        const char* file;  // nullptr: no settings file at all
        bool muted;
    } cases[] = {
        {nullptr, false},
        {R"({"level": 4, "diamond": 12})", false},
        {R"({"level": 4, "soundOn": false})", true},
        {R"({"soundOn": true})", false},
        {R"({"level": 4, "soundOn": "no"})", false},
        {R"({"level": 4, "soundOn": 0})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        testsupport::TempDir temp{"sound"};
        if (c.file) std::ofstream(temp.path() / "settings.json") << c.file;
        pf::Log log;
        const pf::FileSettings settings = gameSettings(temp.path(), log);
        EXPECT_EQ(game::soundMuted(settings), c.muted);
        if (c.file && std::string(c.file).find("\"level\": 4") != std::string::npos) {
            EXPECT_EQ(settings.getInt("level"), 4) << "the rest of the file is kept";
        }
    }
}

TEST(SoundPreference, IsKeptAcrossALaunchBesideTheProgress) {
    testsupport::TempDir temp{"sound"};
    std::ofstream(temp.path() / "settings.json") << R"({"level": 4, "diamond": 12})";
    pf::Log log;
    {
        pf::FileSettings settings = gameSettings(temp.path(), log);
        game::storeSoundMuted(settings, true);
    }
    pf::FileSettings again = gameSettings(temp.path(), log);
    EXPECT_TRUE(game::soundMuted(again));
    EXPECT_EQ(again.getInt("level"), 4);
    EXPECT_EQ(again.getInt("diamond"), 12);
    game::storeSoundMuted(again, false);
    EXPECT_FALSE(game::soundMuted(gameSettings(temp.path(), log)));
}

}  // namespace
