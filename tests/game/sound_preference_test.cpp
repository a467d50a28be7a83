// The sound switch in the stored settings: older files without it play sound, and storing it
// keeps the player's progress beside it.
#include <gtest/gtest.h>

#include <fstream>

#include "game/meta/sound_preference.h"
#include "platform/log/log.h"
#include "platform/settings/file_settings.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SoundPreference, FilesWithoutTheKeyOrWithABadValueMeanSoundOn) {
    struct Case {
        const char* file;  // nullptr: no settings file at all
        bool muted;
    } cases[] = {
        {nullptr, false},
        {R"({"level": 4, "diamond": 12})", false},
        {R"({"level": 4, "soundMuted": 1})", true},
        {R"({"soundMuted": 0})", false},
        {R"({"soundMuted": "yes"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        testsupport::TempDir temp{"sound"};
        if (c.file) std::ofstream(temp.path() / "settings.json") << c.file;
        pf::Log log;
        pf::FileSettings settings(temp.path(), log);
        EXPECT_EQ(game::soundMuted(settings), c.muted);
    }
}

TEST(SoundPreference, IsKeptAcrossALaunchBesideTheProgress) {
    testsupport::TempDir temp{"sound"};
    std::ofstream(temp.path() / "settings.json") << R"({"level": 4, "diamond": 12})";
    pf::Log log;
    {
        pf::FileSettings settings(temp.path(), log);
        game::storeSoundMuted(settings, true);
    }
    pf::FileSettings again(temp.path(), log);
    EXPECT_TRUE(game::soundMuted(again));
    EXPECT_EQ(again.getInt("level"), 4);
    EXPECT_EQ(again.getInt("diamond"), 12);
    game::storeSoundMuted(again, false);
    EXPECT_FALSE(game::soundMuted(pf::FileSettings(temp.path(), log)));
}

}  // namespace
