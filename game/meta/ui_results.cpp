// The two result screens of the display, and the burst of diamonds that pays out a win.
#include <climits>
#include <cmath>
#include <string>

#include "platform/math/vec.h"

#include "game/meta/change_scene.h"
#include "game/meta/stored_progress.h"
#include "game/meta/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/screen/screen_rect.h"
#include "platform/screen/screen_text.h"

namespace game {

namespace {

// A whole number held at the ends of the int range; not a number is 0.
int clampedToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// A line of the win screen, "x6" or "+18": its text, then shown.
void showResult(pf::SceneObject* line, char sign, long number) {
    if (!line) return;
    if (auto* label = line->get<pf::ScreenText>()) {
        label->text.assign(1, sign);
        label->text += std::to_string(number);
    }
    line->setActive(true);
}

}  // namespace

int UIManager::winBonus(int collected, float multiplier) {
    return clampedToInt(std::ceil(static_cast<float>(collected) * multiplier));
}

void UIManager::ShowWin(float multiplier) {
    // In int arithmetic a balance near the top would wrap into a debt: it stays at the top.
    const int collected = clampedToInt(double(diamond) - double(clampedToInt(startDiamond)));
    const int bonus = winBonus(collected, multiplier);
    diamond = saturatingAdd(diamond, bonus);
    showResult(TextMultiplier, 'x', std::lround(multiplier));
    showResult(TextBonus, '+', bonus);
    startRoutine(PlayDiamond());
    const int levelPlayed = level;
    engine().analytics().gameFinished(true, static_cast<float>(power), std::to_string(levelPlayed));
    engine().log.line("Analytics Win: " + std::to_string(levelPlayed));
    level = saturatingAdd(level, 1);
    pf::Settings& stored = engine().settings();
    stored.setInt(kKeyLevel, level);
    stored.setInt(kKeyDiamond, diamond);
    if (ChangeScene* sceneMover = chooser()) sceneMover->doSaveRandomLevel();
    if (BtnNextLevel) BtnNextLevel->setActive(true);
    tellRunner("win", static_cast<int>(std::lround(multiplier)), levelPlayed);
}

void UIManager::ShowLose() {
    engine().analytics().gameFinished(false, 1.0f, std::to_string(level));
    engine().log.line("Analytics Lose: " + std::to_string(level));
    // The diamonds picked up before the loss stay in the balance.
    engine().settings().setInt(kKeyDiamond, diamond);
    if (BtnRetry) BtnRetry->setActive(true);
    tellRunner("lose", 0, level);
}

// What the headless runner prints when the run ends: the level that was played and the balance
// after any pay-out.
void UIManager::tellRunner(const char* result, int multiplier, int levelPlayed) {
    pf::RunOutcome& outcome = engine().outcome;
    outcome.multiplier = multiplier;
    outcome.diamonds = diamond;
    outcome.level = levelPlayed;
    outcome.decide(result, engine().time.now);
}

void UIManager::showBurstDiamond(pf::SceneObject* gem) {
    // On screen a diamond sits where its object sits in the display's frame.
    if (auto* rect = gem->get<pf::ScreenRect>()) {
        const pf::Vec3 local = gem->localPosition();
        rect->anchoredPosition = {local.x, local.y};
    }
}

pf::Routine UIManager::PlayDiamond() {
    int shown = 0;
    co_await pf::nextPhysicsStep();
    while (true) {
        if (pf::SceneObject* gem = diamondsExtra[static_cast<std::size_t>(shown)]) {
            gem->setActive(true);
            showBurstDiamond(gem);
        }
        if (++shown == kBurstSize) break;
        co_await pf::nextPhysicsStep();
    }
    // Each frame closes a growing share of what is left of each gap.
    float t = 0;
    do {
        for (pf::SceneObject* gem : diamondsExtra) {
            if (!gem) continue;
            const pf::Vec3 from = gem->position();
            const pf::Vec3 to = Diamond ? Diamond->position() : from;
            gem->setPosition(pf::lerp(from, to, t));
            showBurstDiamond(gem);
        }
        t += engine().time.frameTime;
        co_await pf::endOfFrame();
    } while (t < 1);
    for (pf::SceneObject* gem : diamondsExtra)
        if (gem) gem->setActive(false);
    UpdateAmountDiamond();
}

}  // namespace game
