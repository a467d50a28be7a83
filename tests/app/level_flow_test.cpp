// The levels through the real program: the start scene chooses Level1 from an empty data
// folder, a win stores the next level and the balance, the next run starts from them and wins
// Level2, a fall ends on the loss screen, and a damaged store never sends the game to a scene
// that is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = RETINUE_CONTENT_DIR;
const std::string kWinScript = (kContent / "scripts" / "level1_win.txt").string();
const std::string kFallScript = (kContent / "scripts" / "level1_fall.txt").string();

class LevelFlow : public ::testing::Test {
protected:
    testsupport::TempDir temp{"flow"};
    const fs::path& root = temp.path();

    fs::path folder(const std::string& name) { return root / name; }

    static app_test::Ran play(const fs::path& data, const std::vector<std::string>& more, const std::string& env = {}) {
        std::vector<std::string> args{"run", "--until-result", "--data-dir", data.string()};
        args.insert(args.end(), more.begin(), more.end());
        return app_test::runRetinue(args, env);
    }
    static nlohmann::json stored(const fs::path& data) {
        std::ifstream in(data / "settings.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    }
    static void store(const fs::path& data, const nlohmann::json& values) {
        fs::create_directories(data);
        std::ofstream(data / "settings.json") << values.dump(2) << "\n";
    }
    static std::string text(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The lines of `ran` that are in `wanted`, in the order the program said them.
    static std::vector<std::string> said(const app_test::Ran& ran, const std::vector<std::string>& wanted) {
        std::vector<std::string> out;
        for (const auto& l : ran.lines())
            if (std::find(wanted.begin(), wanted.end(), l) != wanted.end()) out.push_back(l);
        return out;
    }
    static std::string firstLineStartingWith(const app_test::Ran& ran, const std::string& prefix) {
        for (const auto& l : ran.lines())
            if (l.rfind(prefix, 0) == 0) return l;
        return {};
    }
    // The run reached `scene` and ended cleanly there.
    static void expectEndedIn(const app_test::Ran& ran, const std::string& scene) {
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.closing()["scene"], scene);
    }
};

TEST_F(LevelFlow, Level1IsPlayedToTheWinScreenWithItsDiamondsPaid) {
    // The script without its last press: the run ends a second after the win screen opens.
    const fs::path script = root / "no_next.txt";
    {
        std::ifstream in(kWinScript);
        std::ofstream out(script);
        for (std::string line; std::getline(in, line);)
            if (line.find("1690") == std::string::npos) out << line << "\n";
    }
    const auto ran = play(folder("data"), {"--input", script.string()});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const auto closing = ran.closing();
    EXPECT_EQ(closing["scene"], "Level1");
    EXPECT_EQ(closing["result"], "win");
    EXPECT_EQ(closing["level"], 1);
    EXPECT_EQ(closing["multiplier"], 17);  // the pyramid's rows
    EXPECT_EQ(closing["diamonds"], 46 + 46 * 17);  // the 46 on the way, and the win's multiple of them
    EXPECT_EQ(said(ran, {"Level to Use: 1", "Analytics Start: 1", "Analytics Win: 1"}),
              (std::vector<std::string>{"Level to Use: 1", "Analytics Start: 1", "Analytics Win: 1"}));
}

// The next-level button loads Level2 at once; the next run starts there with the balance
// kept, and played to its reward box it wins level 2 and stores level 3.
TEST_F(LevelFlow, AWinStoresTheNextLevelAndTheNextRunStartsThere) {
    const fs::path data = folder("data");
    const auto first = play(data, {"--input", kWinScript});
    EXPECT_EQ(said(first, {"Level to Use: 1", "Analytics Win: 1", "Level to Use: 2"}),
              (std::vector<std::string>{"Level to Use: 1", "Analytics Win: 1", "Level to Use: 2"}));
    expectEndedIn(first, "Level2");
    const auto afterWin = stored(data);
    EXPECT_EQ(afterWin["level"], 2);
    EXPECT_EQ(afterWin["diamond"], 46 + 46 * 17);
    EXPECT_EQ(afterWin["RandomLevel1"], "");
    EXPECT_EQ(afterWin["RandomLevel2"], "");
    EXPECT_NE(text(data / "analytics.jsonl").find("\"success\":true"), std::string::npos);

    const auto second = play(data, {"--seconds", "1"});
    const auto lines = second.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Level to Use: 2");
    expectEndedIn(second, "Level2");
    EXPECT_EQ(stored(data), afterWin);

    // Played well (the middle of Level2 meets no gate, and its first wall holds).
    const auto third = play(data, {"--bot", "skilled"});
    expectEndedIn(third, "Level2");
    const auto closing = third.closing();
    EXPECT_EQ(closing["result"], "win");
    EXPECT_EQ(closing["level"], 2);
    EXPECT_GT(closing["diamonds"].get<int>(), 46 + 46 * 17);  // the balance carried over, plus the win
    EXPECT_EQ(said(third, {"Level to Use: 2", "Analytics Start: 2", "Analytics Win: 2"}),
              (std::vector<std::string>{"Level to Use: 2", "Analytics Start: 2", "Analytics Win: 2"}));
    const auto afterLevel2 = stored(data);
    EXPECT_EQ(afterLevel2["level"], 3);
    EXPECT_EQ(afterLevel2["diamond"], closing["diamonds"]);
}

TEST_F(LevelFlow, AFallEndsOnTheLossScreenWithTheBalanceStoredAndTheLevelKept) {
    // The fall script walks the middle of the shipped Level1 onto its glass window.
    const fs::path data = folder("data");
    store(data, {{"level", 1}, {"diamond", 7}});
    const auto ran = play(data, {"--input", kFallScript});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const auto closing = ran.closing();
    EXPECT_EQ(closing["result"], "lose");
    EXPECT_EQ(closing["level"], 1);
    EXPECT_EQ(closing["diamonds"], 11);  // the four in the middle picked up on the way
    EXPECT_EQ(said(ran, {"Analytics Lose: 1"}).size(), 1u);
    EXPECT_EQ(stored(data), (nlohmann::json{{"level", 1}, {"diamond", 11}}));
}

TEST_F(LevelFlow, ADamagedStoreStillPlaysAnExistingSceneAndIsLeftAsItWas) {
    const fs::path data = folder("data");
    store(data, {{"level", -3}, {"diamond", 2}});
    const std::string before = text(data / "settings.json");
    const auto ran = play(data, {"--seconds", "0.5"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.closing()["scene"], "Level1");
    EXPECT_EQ(said(ran, {"Level to Use: 1"}).size(), 1u);
    EXPECT_NE(ran.out.find("\"level\" is -3, expected a whole number from 1 to 2147483647; that key takes its default"),
              std::string::npos) << ran.out;
    EXPECT_EQ(text(data / "settings.json"), before);
}

TEST_F(LevelFlow, BadPoolPiecesAreDroppedAndTheDrawStaysAmongTheTenScenes) {
    const fs::path data = folder("data");
    store(data, {{"level", 14}, {"diamond", 2}, {"RandomLevel1", "3,x"}, {"RandomLevel2", "11,7,,0"}});
    const auto ran = play(data, {"--seconds", "0.5"});
    EXPECT_NE(ran.out.find("Stored pool RandomLevel2: dropped \"11\""), std::string::npos) << ran.out;
    // Level 14 draws from pool 2, left with 7 alone.
    EXPECT_EQ(firstLineStartingWith(ran, "Level to Use: "), "Level to Use: 7");
    expectEndedIn(ran, "Level7");
}

}  // namespace
