/*
 * Checks how screen rectangles turn anchors, pivot, offset and size into pixels, and how a button
 * turns pointer events into presses. Anchors and offsets count upwards from the bottom left, while
 * pixel rectangles count downwards from the top left. Layout is asked for directly with a screen
 * size; the button test queues events and then runs a frame, which delivers them.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/screen/screen_button.h"
#include "platform/screen/screen_rect.h"

using namespace pf;

namespace {

void expectRect(const PixelRect& r, PixelRect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

}  // namespace

TEST(ScreenRect, AnchoredRectanglesScaleWithTheScreen) {
    Engine e;
    SceneObject& o = e.world.create("Counter");
    auto& rect = *o.add<ScreenRect>();
    // Top-right corner, 200x100, pivot at its right edge, 40 px in from the right, 60 down.
    rect.anchorMin = rect.anchorMax = {1, 1};
    rect.pivot = {1, 1};
    rect.anchoredPosition = {-40, -60};
    rect.size = {200, 100};
    struct Case {
        int w, h;
        PixelRect want;
    };
    // At 1080x1920 the right edge is 1080 - 40 = 1040 and the left one 1040 - 200 = 840. At
    // 540x960 all four numbers halve.
    for (Case c : {Case{1080, 1920, {840, 60, 200, 100}}, Case{540, 960, {420, 30, 100, 50}}}) {
        expectRect(rect.pixelRect(c.w, c.h), c.want, std::to_string(c.w) + "x" + std::to_string(c.h));
    }

    // A full-width bar stretched between anchors, 10 px shorter than the screen on each side.
    SceneObject& bar = e.world.create("Bar");
    auto& stretch = *bar.add<ScreenRect>();
    stretch.anchorMin = {0, 0};
    stretch.anchorMax = {1, 0};
    stretch.pivot = {0.5f, 0};
    stretch.size = {-20, 80};
    // The width is 1080 - 20 = 1060, and the bar touches the bottom, so its top is at 1920 - 80 =
    // 1840.
    expectRect(stretch.pixelRect(1080, 1920), {10, 1840, 1060, 80}, "stretched");

    // A child is placed inside its parent's rectangle.
    SceneObject& icon = e.world.create("Icon", &o);
    auto& inner = *icon.add<ScreenRect>();
    inner.anchorMin = inner.anchorMax = {0, 0.5f};
    inner.pivot = {0, 0.5f};
    inner.size = {50, 50};
    // The parent spans y 60..160, so its left middle is at (840, 110); half of the 50 px height
    // puts the top at 85.
    expectRect(inner.pixelRect(1080, 1920), {840, 85, 50, 50}, "child");
}

TEST(ScreenButton, PressInsideIsReportedOnceAndPressOutsideOrInactiveIsNot) {
    Engine e;
    SceneObject& o = e.world.create("Next");
    auto& rect = *o.add<ScreenRect>();
    rect.size = {400, 200};  // centred: x 340..740, y 860..1060
    auto& button = *o.add<ScreenButton>();
    int calls = 0;
    button.onPress = [&] { ++calls; };
    e.frame(0.02f);

    // Down and up arrive in the same frame, and the press must still count.
    auto tap = [&](Vec2 at) {
        e.input.queue({PointerEvent::Kind::Down, at});
        e.input.queue({PointerEvent::Kind::Up, at});
        e.frame(0.02f);
    };
    tap({100, 100});
    EXPECT_FALSE(button.pressedThisFrame());
    EXPECT_EQ(calls, 0);

    tap({540, 960});
    // The flag stays readable after the frame that set it and is cleared by the next one.
    EXPECT_TRUE(button.pressedThisFrame());
    EXPECT_EQ(calls, 1);
    e.frame(0.02f);
    EXPECT_FALSE(button.pressedThisFrame()) << "a press belongs to its own frame";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(button.pressCount(), 1u);

    o.setActive(false);
    tap({540, 960});
    EXPECT_EQ(calls, 1) << "a hidden button takes no press";
    o.setActive(true);
    button.interactable = false;
    tap({540, 960});
    EXPECT_EQ(calls, 1);
}
