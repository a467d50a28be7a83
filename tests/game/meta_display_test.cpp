// The display: caption, balance and icon, the first touch, the win pay-out and its burst,
// the loss screen, what each stores and reports, and the two buttons.
#include "tests/game/meta_display_scene.h"

#include <cmath>

using namespace displaytest;

namespace {

using Display = DisplayScene;

// The statics are set before the first frame because the display reads them when it starts; set
// later, they would leave the old caption and balance on screen.
TEST_F(Display, StartShowsTheLevelTheBalanceAndHidesTheBurstOnACircle) {
    game::UIManager::level = 3;
    game::UIManager::diamond = 5;
    frames(1);
    EXPECT_EQ(text(caption), "Level 3");
    EXPECT_EQ(text(amount), "5");
    EXPECT_FLOAT_EQ(iconX(), -108);
    EXPECT_FLOAT_EQ(ui->startDiamond, 5);
    ASSERT_EQ(ui->diamondsExtra.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        pf::SceneObject* g = ui->diamondsExtra[k];
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->parent(), &display);
        EXPECT_FALSE(g->activeSelf());
        // Diamond k sits at 36 * k degrees on a circle of radius 50 around its parent's origin: k
        // = 0 is at (50, 0) and k = 5, at 180 degrees, is at (-50, 0). The tolerance absorbs the
        // float rounding of the angle.
        const float a = 36.f * static_cast<float>(k) * 3.14159265f / 180.f;
        EXPECT_NEAR(g->localPosition().x, 50 * std::cos(a), 1e-3f);
        EXPECT_NEAR(g->localPosition().y, 50 * std::sin(a), 1e-3f);
    }
}

TEST_F(Display, TheIconMovesLeftTwentyPerDigitAndKeepsItsHeight) {
    frames(1);
    const float y = icon.get<pf::ScreenRect>()->anchoredPosition.y;
    // The expected x is -88 - 20 * digits: 42 has two digits, so -128. Zero still prints one digit
    // and gives -108. Ending with 120 and then 0 also shows that x is worked out afresh from a
    // fixed base, since a shift added to the last x would drift.
    for (auto [balance, x] : std::vector<std::pair<int, float>>{{5, -108}, {42, -128}, {120, -148}, {0, -108}}) {
        game::UIManager::diamond = balance;
        ui->UpdateAmountDiamond();
        EXPECT_EQ(text(amount), std::to_string(balance));
        EXPECT_FLOAT_EQ(iconX(), x) << balance;
        EXPECT_FLOAT_EQ(icon.get<pf::ScreenRect>()->anchoredPosition.y, y);
    }
}

TEST_F(Display, TheFirstTouchStartsTheRunOnceAndEveryTouchHidesTheHint) {
    game::UIManager::level = 3;
    frames(2);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_FLOAT_EQ(mover->speedZ, 0);

    pressAt({540, 900});
    frames(1);
    EXPECT_FALSE(hint.activeSelf());
    ASSERT_EQ(analytics().size(), 1u);
    EXPECT_EQ(analytics()[0].name, "started");
    EXPECT_EQ(analytics()[0].level, "3");
    EXPECT_EQ(linesStartingWith("Analytics Start: "), std::vector<std::string>{"Analytics Start: 3"});
    EXPECT_FLOAT_EQ(mover->speedZ, 20);
    EXPECT_EQ(queenPlayer->currentState(), "walk_sexy");

    // Ends the first touch so that the next Down is a new one. The hint, the speed and the
    // animation are then set to values the first touch did not leave, so a second start of the run
    // would show: 7 would turn into 20 and "run" into "walk_sexy".
    releaseAt({540, 900});
    hint.setActive(true);
    mover->speedZ = 7;
    queenPlayer->play("run");
    pressAt({540, 900});
    frames(1);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_EQ(analytics().size(), 1u);
    EXPECT_FLOAT_EQ(mover->speedZ, 7);
    EXPECT_EQ(queenPlayer->currentState(), "run");
}

TEST_F(Display, AWinPaysTheRoundedUpBonusReportsRaisesAndStores) {
    struct Case {
        const char* what;
        int level, balanceAtStart, collected;
        float multiplier;
        int balanceAfter;
    };
    // The balance after is start + collected + collected * multiplier, with the last part rounded
    // up. The first case gives 40 + 6 + 18 = 64; in the third, 3 * 2.5 = 7.5 is paid as 8, giving
    // 11.
    const std::vector<Case> cases{
        {"boss kick of 3", 12, 40, 6, 3, 64},
        {"no diamonds, nothing to multiply", 4, 40, 0, 15, 40},
        {"a share of a diamond is paid whole", 2, 0, 3, 2.5f, 3 + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::UIManager::level = c.level;
        game::UIManager::diamond = c.balanceAtStart;
        game::UIManager::power = 4;
        // Starting again records the present balance as the base from which collected diamonds are
        // counted. It has to come before the line that adds them, or the win would find nothing
        // collected and pay no bonus.
        ui->onStart();  // a fresh level for each case
        game::UIManager::diamond += c.collected;
        // Events of earlier cases stay in the same list, so only the growth by one is checked.
        const std::size_t eventsBefore = analytics().size();

        ui->ShowWin(c.multiplier);
        EXPECT_EQ(game::UIManager::diamond, c.balanceAfter);
        EXPECT_EQ(game::UIManager::level, c.level + 1);
        EXPECT_EQ(engine.settings().getInt("level"), c.level + 1);
        EXPECT_EQ(engine.settings().getInt("diamond"), c.balanceAfter);
        ASSERT_EQ(analytics().size(), eventsBefore + 1);
        const auto& finished = analytics().back();
        EXPECT_EQ(finished.name, "finished");
        EXPECT_TRUE(finished.success);
        EXPECT_FLOAT_EQ(finished.score, 4);
        EXPECT_EQ(finished.level, std::to_string(c.level));
        EXPECT_EQ(engine.log.lines().back(), "Analytics Win: " + std::to_string(c.level));
        EXPECT_TRUE(next.activeSelf());
        EXPECT_FALSE(retry.activeSelf());
        EXPECT_EQ(engine.outcome.result, "win");
        EXPECT_EQ(engine.outcome.diamonds, c.balanceAfter);
        // The outcome names the level just played, although the static level has already been
        // raised by one; the analytics event and the log line do the same.
        EXPECT_EQ(engine.outcome.level, c.level);
        EXPECT_EQ(engine.outcome.multiplier, static_cast<int>(std::lround(c.multiplier)));
        // Hidden again so that the next case proves that its own ShowWin call shows the button.
        next.setActive(false);
    }
}

TEST_F(Display, AWinStoresTheChoosersPoolsAsTheyAreAfterThisLevelsDraw) {
    game::UIManager::level = 5;
    frames(1);
    ui->ShowWin(2);
    // getString alone could not tell a stored empty pool from a key that was not written, so
    // hasKey is checked first.
    EXPECT_TRUE(engine.settings().hasKey("RandomLevel1"));
    EXPECT_EQ(engine.settings().getString("RandomLevel1"), "");
    EXPECT_EQ(engine.settings().getString("RandomLevel2"), "");

    chooser->listLevelRandomPart1 = {1, 3, 4};
    chooser->listLevelRandomPart2 = {6, 7, 8, 9, 10};
    ui->ShowWin(2);
    EXPECT_EQ(engine.settings().getString("RandomLevel1"), "1,3,4");
    EXPECT_EQ(engine.settings().getString("RandomLevel2"), "6,7,8,9,10");
}

// A loss pays no bonus: 10 at the start plus 5 collected is stored as 15. The level and pool keys
// are not written, which hasKey shows; the score of 1 is the power set by resetStatics.
TEST_F(Display, ALossKeepsTheCollectedDiamondsAndLeavesTheLevelAlone) {
    game::UIManager::level = 6;
    game::UIManager::diamond = 10;
    frames(1);
    game::UIManager::diamond += 5;
    ui->ShowLose();
    EXPECT_EQ(engine.settings().getInt("diamond"), 15);
    EXPECT_FALSE(engine.settings().hasKey("level"));
    EXPECT_FALSE(engine.settings().hasKey("RandomLevel1"));
    EXPECT_EQ(game::UIManager::level, 6);
    ASSERT_EQ(analytics().size(), 1u);
    EXPECT_FALSE(analytics()[0].success);
    EXPECT_FLOAT_EQ(analytics()[0].score, 1);
    EXPECT_EQ(analytics()[0].level, "6");
    EXPECT_EQ(engine.log.lines().back(), "Analytics Lose: 6");
    EXPECT_TRUE(retry.activeSelf());
    EXPECT_FALSE(next.activeSelf());
    EXPECT_EQ(engine.outcome.result, "lose");
    EXPECT_EQ(engine.outcome.diamonds, 15);
    EXPECT_EQ(engine.outcome.level, 6);
}

// Frames of exactly one physics step each: one diamond appears per frame, then they fly in,
// and the balance changes only when the burst is over.
TEST_F(Display, TheBurstShowsOneDiamondPerPhysicsStepThenFliesIntoTheIcon) {
    game::UIManager::diamond = 2;
    frames(1);
    game::UIManager::diamond += 3;
    // Puts 5 on screen before the win. ShowWin raises the stored balance to 5 + 3 * 2 = 11 at
    // once, but the text has to stay at 5 until the burst ends.
    ui->UpdateAmountDiamond();
    ui->ShowWin(2);
    EXPECT_EQ(activeGems(), 0);
    for (int k = 1; k <= 10; ++k) {
        engine.frame(0.02f);
        EXPECT_EQ(activeGems(), k);
    }
    const pf::Vec3 target = icon.position();
    const float gapAtStart = pf::distance(ui->diamondsExtra[3]->position(), target);
    // After 0.4 s of flight the diamonds are nearer but not all home, so the text is still the old
    // one. The 40 frames after that bring the time since the last diamond appeared to 1.2 s, by
    // which the burst has to be over.
    for (int k = 0; k < 20; ++k) engine.frame(0.02f);
    EXPECT_LT(pf::distance(ui->diamondsExtra[3]->position(), target), gapAtStart);
    EXPECT_EQ(text(amount), "5");
    for (int k = 0; k < 40; ++k) engine.frame(0.02f);
    EXPECT_EQ(activeGems(), 0);
    EXPECT_EQ(text(amount), "11");
}

TEST_F(Display, APressOnTheNextButtonDrawsAndLoadsTheNextSceneOnce) {
    frames(1);
    pressAt(centreOf(next));  // hidden: nothing
    frames(1);
    EXPECT_EQ(engine.world.activeSceneName(), "Level1");

    releaseAt(centreOf(next));
    frames(1);
    // The win raises the level from 1 to 2, which is why the press below leads to "Level2".
    ui->ShowWin(1);
    pressAt({10, 10});  // outside
    frames(1);
    EXPECT_EQ(engine.world.activeSceneName(), "Level1");

    releaseAt({10, 10});
    pressAt(centreOf(next));
    frames(1);
    EXPECT_EQ(engine.world.activeSceneName(), "Level2");
    EXPECT_EQ(linesStartingWith("Level to Use: "), std::vector<std::string>{"Level to Use: 2"});
    EXPECT_EQ(engine.world.findByName("UI"), nullptr);
    EXPECT_EQ(engine.world.findByName("SceneMover"), &sceneMover);
}

TEST_F(Display, OnePressHeldDownIsReportedOnce) {
    frames(1);
    ui->ShowWin(1);
    auto* button = next.get<pf::ScreenButton>();
    int clicks = 0;
    // Takes the place of the button's press action, so the press is counted instead of loading a
    // scene, and the button still exists when pressCount is read.
    button->onPress = [&] { ++clicks; };
    pressAt(centreOf(next));
    frames(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->pressCount(), 1u);
}

// The scene is called "Level1" before and after the press, so the name alone would not prove a
// load; the display object being gone does.
TEST_F(Display, RetryReloadsTheSameSceneWithoutADraw) {
    frames(1);
    ui->ShowLose();
    pressAt(centreOf(retry));
    frames(1);
    EXPECT_EQ(engine.world.activeSceneName(), "Level1");
    EXPECT_EQ(engine.world.findByName("UI"), nullptr);  // the scene was loaded anew
    EXPECT_TRUE(linesStartingWith("Level to Use: ").empty());
    EXPECT_EQ(game::UIManager::level, 1);
}

TEST_F(Display, WithoutAChooserTheNextSceneFollowsTheLevelsLastDigit) {
    // Done before the first frame, so the display starts with no chooser in the world. The
    // fixture's chooser pointer must not be used from here on.
    engine.world.destroy(&sceneMover);
    frames(1);
    // The scene number is the last digit of the level, with 0 read as 10: 13 gives "Level3" and 20
    // gives "Level10".
    for (auto [levelAfterWin, scene] : std::vector<std::pair<int, std::string>>{{2, "Level2"}, {20, "Level10"}, {13, "Level3"}}) {
        game::UIManager::level = levelAfterWin;
        ui->WinClicked();
        // Takes the request without running a frame, so no load happens and the same display can
        // serve the next pair.
        EXPECT_EQ(engine.world.takePendingLoad(), scene);
    }
}

}  // namespace
