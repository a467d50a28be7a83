#pragma once
// The in-game display of a level scene: the level caption, the diamond balance and its icon,
// the hint that waits for the first touch, the next-level and retry buttons, and the burst of
// ten diamonds that fly into the balance after a win. It also starts the run on the first
// touch, reports each level's start and end to analytics, stores the progress after a win or
// a loss, and loads the next scene.
//
// Its code is split by concern:
//   ui_manager.cpp       start, the first touch, the balance, the buttons
//   ui_results.cpp       the win and loss screens, the pay-out and its burst
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace pf {
class SceneObject;
class AnimationPlayer;
}  // namespace pf

namespace game {

class ZMover;
class ChangeScene;

class UIManager : public pf::Component {
public:
    static constexpr const char* kTypeName = "UIManager";
    static constexpr int kBurstSize = 10;
    static constexpr float kRunSpeed = 20;

    // ---- set by the scene ----
    pf::SceneObject* SlideBar = nullptr;       // the hint, shown until the first touch
    pf::SceneObject* TextLevel = nullptr;      // carries the ScreenText of the caption
    pf::SceneObject* BtnNextLevel = nullptr;   // activated at a win; a press calls WinClicked
    pf::SceneObject* BtnRetry = nullptr;       // activated at a loss; a press calls LoseClicked
    pf::SceneObject* TextMultiplier = nullptr; // shown at a win: the multiplier earned, "x6"
    pf::SceneObject* TextBonus = nullptr;      // shown at a win: the diamonds paid, "+18"
    ZMover* zMover = nullptr;                  // the queen's rig
    pf::AnimationPlayer* playerAnimator = nullptr;  // the queen's

    // ---- found at start: direct children of the display ----
    pf::SceneObject* Diamond = nullptr;        // the icon beside the balance
    pf::SceneObject* DiamondAmount = nullptr;  // carries the ScreenText of the balance

    // Alive for the whole run of the program, not reset by scene loads.
    static int level;    // the level number being played; 1 before anything is loaded
    static int power;    // the last kick power; 1 before any kick
    static int diamond;  // the diamond balance

    bool firstClick = true;                    // no touch yet in this level
    std::vector<pf::SceneObject*> diamondsExtra;  // the burst, copies of "DiamondExtra"
    float startDiamond = 0;                    // the balance when the level began

    void onStart() override;
    void onFrame() override;

    // Shows the balance and moves its icon clear of the digits.
    void UpdateAmountDiamond();
    // The win burst: the ten diamonds appear one per physics step and fly into the icon.
    pf::Routine PlayDiamond();
    // The win screen: pays the bonus, reports, raises and stores the level.
    void ShowWin(float multiplier);
    // The loss screen: reports and stores the balance; the level stays.
    void ShowLose();
    // Next level: the chooser draws the scene for the raised level.
    void WinClicked();
    // Retry: the scene that is active now, again, without a new draw.
    void LoseClicked();

    // The bonus of a win: the diamonds of this level times the multiplier, rounded up.
    static int winBonus(int collected, float multiplier);
    // The icon's anchored x for a balance text of that many characters.
    static int iconAnchoredX(int characters) { return -88 - 20 * characters; }

private:
    void setUpBurst();
    void bindButtons();
    void onFirstTouch();
    // The icon's place in the display's own frame, so the burst can fly to it.
    void placeIconInDisplayFrame();
    void showBurstDiamond(pf::SceneObject* gem);
    ChangeScene* chooser() const;
    void tellRunner(const char* result, int multiplier, int levelPlayed);
};

}  // namespace game
