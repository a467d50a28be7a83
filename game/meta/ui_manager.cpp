/*
 * Runs the display of a level from its start to the load of the next scene. onStart fills in the
 * caption, finds the balance and its icon, prepares the hidden burst and binds the buttons; the
 * first press then sets the queen's rig moving. The level and the balance are static, so they
 * carry over from scene to scene, while startDiamond marks where this level's earnings begin.
 * Scene references may be null, and the step that needs one is then skipped.
 */
#include "game/meta/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/scene_effects.h"
#include "game/core/z_mover.h"
#include "game/meta/change_scene.h"
#include "platform/anim/animation_player.h"
#include "platform/engine/engine.h"
#include "platform/screen/screen_button.h"
#include "platform/screen/screen_rect.h"
#include "platform/screen/screen_text.h"

namespace game {

int UIManager::level = 1;
int UIManager::power = 1;
int UIManager::diamond = 0;

namespace {

constexpr float kBurstRadius = 50;
// Times kBurstSize this makes a full circle, 10 * 36 = 360 degrees, so change the two together.
constexpr float kBurstStepDegrees = 36;

void setScreenText(pf::SceneObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* label = obj->get<pf::ScreenText>()) label->text = text;
}

void onPressOf(pf::SceneObject* buttonObject, std::function<void()> action) {
    if (!buttonObject) return;
    if (auto* button = buttonObject->get<pf::ScreenButton>()) button->onPress = std::move(action);
}

}  // namespace

void UIManager::onStart() {
    setScreenText(TextLevel, "Level " + std::to_string(level));
    Diamond = object().childNamed("Diamond");
    DiamondAmount = object().childNamed("DiamondAmount");
    // The two children must be found before UpdateAmountDiamond writes to them.
    setUpBurst();
    UpdateAmountDiamond();
    // ShowWin multiplies only what was gained above this mark, so it has to be set before any
    // diamond of the level is picked up.
    startDiamond = static_cast<float>(diamond);
    bindButtons();
}

void UIManager::setUpBurst() {
    // PlayDiamond indexes all kBurstSize slots and skips null ones, so the list gets its full size
    // even when the blueprint is missing.
    diamondsExtra.assign(kBurstSize, nullptr);
    const pf::Blueprint* gem = engine().library.blueprint("DiamondExtra");
    if (!gem) return;
    for (int k = 0; k < kBurstSize; ++k) {
        pf::SceneObject& copy = world().instantiateAsChild(*gem, &object());
        // Copy 0 sits at (50, 0), copy 1 at about (40.5, 29.4) and copy 5 at (-50, 0).
        const float radians = kBurstStepDegrees * static_cast<float>(k) * std::numbers::pi_v<float> / 180;
        copy.setLocalPosition({kBurstRadius * std::cos(radians), kBurstRadius * std::sin(radians), 0});
        copy.setActive(false);
        diamondsExtra[static_cast<std::size_t>(k)] = &copy;
    }
}

void UIManager::bindButtons() {
    // The handlers hold a bare `this`, so the buttons must not be pressed once this display is
    // gone.
    onPressOf(BtnNextLevel, [this] { WinClicked(); });
    onPressOf(BtnRetry, [this] { LoseClicked(); });
}

// Any press hides the hint, but firstClick lets the run start and the analytics event happen once
// per level.
void UIManager::onFrame() {
    if (!engine().input.pointerWentDown()) return;
    if (SlideBar) SlideBar->setActive(false);
    if (firstClick) onFirstTouch();
}

void UIManager::onFirstTouch() {
    const std::string levelText = std::to_string(level);
    engine().analytics().gameStarted(levelText);
    engine().log.line("Analytics Start: " + levelText);
    if (zMover) zMover->speedZ = kRunSpeed;
    if (playerAnimator) playerAnimator->play("walk_sexy");
    firstClick = false;
}

void UIManager::UpdateAmountDiamond() {
    const std::string amount = std::to_string(diamond);
    setScreenText(DiamondAmount, amount);
    if (!Diamond) return;
    if (auto* rect = Diamond->get<pf::ScreenRect>()) {
        // A balance of 250 has three characters and puts the icon at -88 - 60 = -148. The anchor
        // is set first because the placement below is worked out from it.
        rect->anchoredPosition.x = static_cast<float>(iconAnchoredX(static_cast<int>(amount.size())));
        placeIconInDisplayFrame();
    }
}

void UIManager::placeIconInDisplayFrame() {
    // The burst flies in the display's own frame, the icon sits where its anchors put it: give
    // the icon the object position of its on-screen centre, measured from the display's centre.
    const auto* iconRect = Diamond->get<pf::ScreenRect>();
    const auto* displayRect = object().get<pf::ScreenRect>();
    if (!iconRect || !displayRect) return;
    const pf::Input& in = engine().input;
    const float scale = pf::screenScale(in.screenWidth(), in.screenHeight());
    // The scale is a divisor below. Without a usable one the icon keeps its old object position.
    if (scale <= 0) return;
    // Layout works in canvas units, not pixels: a 1080 by 1920 screen at scale 2 is a canvas of
    // 540 by 960.
    const pf::Vec2 canvas{static_cast<float>(in.screenWidth()) / scale, static_cast<float>(in.screenHeight()) / scale};
    const pf::Vec2 icon = iconRect->layoutRect(canvas).center();
    const pf::Vec2 display = displayRect->layoutRect(canvas).center();
    const pf::Vec3 local{icon.x - display.x, icon.y - display.y, 0};
    // PlayDiamond steers the burst towards this object position.
    Diamond->setLocalPosition(local);
}

void UIManager::WinClicked() {
    ChangeScene* sceneMover = chooser();
    int scene = 0;
    if (sceneMover) {
        scene = sceneMover->GetLevelToPlay();
    } else {
        // A level started on its own (without the start scene) has no chooser: follow the
        // scenes in order by the level's last digit.
        const int lastDigit = std::max(1, level) % 10;
        // Level 23 gives scene 3 and level 20 gives scene 10, as there is no scene 0.
        scene = lastDigit == 0 ? 10 : lastDigit;
        engine().log.line("No SceneMover: next scene by the level's last digit");
    }
    world().requestLoad(ChangeScene::sceneName(scene));
}

void UIManager::LoseClicked() { world().requestLoad(world().activeSceneName()); }

ChangeScene* UIManager::chooser() const {
    pf::SceneObject* mover = world().findByName("SceneMover");
    return mover ? mover->get<ChangeScene>() : nullptr;
}

}  // namespace game
