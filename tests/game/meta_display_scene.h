/*
 * Builds a whole engine world in member initialisers and the constructor body, leaving each test
 * with a wired display that has not started yet. The display starts in the first frame, so a test
 * sets the statics first, then runs frames, queues pointer events between them and reads texts,
 * positions, log lines and analytics events back. Level, power and balance are statics of
 * UIManager, shared between tests, so they are put back before and after each one. Loading another
 * scene destroys the display's objects, and the references and pointers to them must not be used
 * after that.
 */
#pragma once
// A small display built in code: the display object filling the screen with its icon and
// balance children, the caption, the hint, the two buttons, the queen's rig and animation
// player, the chooser on "SceneMover", and the "DiamondExtra" template. The real loop runs it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/z_mover.h"
#include "game/meta/change_scene.h"
#include "game/meta/ui_manager.h"
#include "platform/anim/animation_player.h"
#include "platform/engine/engine.h"
#include "platform/screen/screen_button.h"
#include "platform/screen/screen_image.h"
#include "platform/screen/screen_rect.h"
#include "platform/screen/screen_text.h"

namespace displaytest {

constexpr float kFrame = 1.f / 60.f;

class DisplayScene : public ::testing::Test {
protected:
    // Has to stay first: members are initialised in declaration order, and the references below
    // are made from engine.world. Likewise the display comes before the objects that take it as
    // parent.
    pf::Engine engine;
    pf::SceneObject& sceneMover = engine.world.create("SceneMover");
    pf::SceneObject& display = engine.world.create("UI");
    pf::SceneObject& icon = engine.world.create("Diamond", &display);
    pf::SceneObject& amount = engine.world.create("DiamondAmount", &display);
    pf::SceneObject& caption = engine.world.create("TextLevel", &display);
    pf::SceneObject& hint = engine.world.create("SlideBar", &display);
    pf::SceneObject& next = engine.world.create("BtnNextLevel", &display);
    pf::SceneObject& retry = engine.world.create("BtnRetry", &display);
    pf::SceneObject& rig = engine.world.create("Rig");
    pf::SceneObject& queenObject = engine.world.create("Queen", &rig);

    game::ChangeScene* chooser = nullptr;
    game::UIManager* ui = nullptr;
    game::ZMover* mover = nullptr;
    pf::AnimationPlayer* queenPlayer = nullptr;
    // The resolver hands out this member's address, so it has to outlive buildGemTemplate, which
    // fills its root.
    pf::Blueprint gem{"DiamondExtra", "", nullptr};

    DisplayScene() {
        engine.log.keepLines(true);
        engine.input.setScreenSize(1080, 1920);
        engine.world.setActiveSceneName("Level1");
        resetStatics();
        engine.world.keepAcrossLoads(&sceneMover);
        chooser = sceneMover.add<game::ChangeScene>();
        // Switched off, it is still asked for the next scene: the next-button test finds its
        // "Level to Use: 2" line in the log.
        chooser->setEnabled(false);  // it would load a scene when it starts
        buildGemTemplate();
        mover = rig.add<game::ZMover>();
        mover->speedZ = 0;
        queenPlayer = queenObject.add<pf::AnimationPlayer>();
        buildDisplay();
    }
    ~DisplayScene() override { resetStatics(); }

    static void resetStatics() {
        game::UIManager::level = 1;
        game::UIManager::power = 1;
        game::UIManager::diamond = 0;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // The event is only queued; it takes effect when a frame runs, so a test calls frames() before
    // it checks the result.
    void pressAt(pf::Vec2 at) { engine.input.queue({pf::PointerEvent::Kind::Down, at}); }
    void releaseAt(pf::Vec2 at) { engine.input.queue({pf::PointerEvent::Kind::Up, at}); }
    pf::Vec2 centreOf(pf::SceneObject& obj) const {
        return obj.get<pf::ScreenRect>()->pixelRect(engine.input.screenWidth(), engine.input.screenHeight()).center();
    }

    std::string text(pf::SceneObject& obj) const { return obj.get<pf::ScreenText>()->text; }
    float iconX() const { return icon.get<pf::ScreenRect>()->anchoredPosition.x; }
    const std::vector<pf::MemoryAnalytics::Event>& analytics() {
        return dynamic_cast<pf::MemoryAnalytics&>(engine.analytics()).events;
    }
    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : engine.log.lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    int activeGems() const {
        int n = 0;
        for (pf::SceneObject* g : ui->diamondsExtra) n += g && g->activeSelf();
        return n;
    }

private:
    static pf::ScreenRect* place(pf::SceneObject& obj, pf::Vec2 anchor, pf::Vec2 at, pf::Vec2 size) {
        auto* rect = obj.add<pf::ScreenRect>();
        rect->anchorMin = rect->anchorMax = anchor;
        rect->anchoredPosition = at;
        rect->size = size;
        return rect;
    }
    void buildGemTemplate() {
        pf::SceneObject& root = engine.world.createBlueprintObject("DiamondExtra");
        root.add<pf::ScreenRect>()->size = {60, 60};
        root.add<pf::ScreenImage>()->shape = "diamond";
        gem.root = &root;
        engine.library.blueprintResolver = [this](std::string_view name) -> const pf::Blueprint* {
            return name == "DiamondExtra" ? &gem : nullptr;
        };
    }
    void buildDisplay() {
        auto* whole = display.add<pf::ScreenRect>();
        whole->anchorMin = {0, 0};
        whole->anchorMax = {1, 1};
        whole->size = {0, 0};
        place(icon, {1, 1}, {-100, -80}, {70, 70});
        place(amount, {1, 1}, {-50, -80}, {100, 70});
        amount.add<pf::ScreenText>();
        place(caption, {0.5f, 1}, {0, -80}, {400, 80});
        caption.add<pf::ScreenText>();
        place(hint, {0.5f, 0}, {0, 300}, {600, 120});
        // Both buttons get the same rect, so which one a press reaches depends on which is active.
        // They start hidden, and a win or a loss shows one of them.
        for (pf::SceneObject* button : {&next, &retry}) {
            place(*button, {0.5f, 0.5f}, {0, -400}, {500, 160});
            button->add<pf::ScreenButton>();
            button->setActive(false);
        }
        // The fields below are wired before the first frame, in which the manager starts and fills
        // in the caption and the balance.
        ui = display.add<game::UIManager>();
        ui->SlideBar = &hint;
        ui->TextLevel = &caption;
        ui->BtnNextLevel = &next;
        ui->BtnRetry = &retry;
        ui->zMover = mover;
        ui->playerAnimator = queenPlayer;
    }
};

}  // namespace displaytest
