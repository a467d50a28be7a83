/*
 * Appends the pause screen and the sound-off note to the caller's list of screen items, leaving
 * what is already there.
 */
#include "app/desktop/pause_screen.h"

#include "platform/screen/screen_rect.h"

namespace app {
namespace {

// Font sizes on the 1080 x 1920 reference screen, scaled like the game's own screen layer.
constexpr float kTitlePixels = 120, kLinePixels = 48, kKeysPixels = 34, kNotePixels = 36;
const pf::Color kDim{0.02f, 0.03f, 0.08f, 0.6f}, kWhite{1, 1, 1, 1}, kSoft{0.85f, 0.88f, 0.95f, 1};

gfx::ScreenItem text(const char* s, float x, float y, float pixels, pf::Color c, float alignX = 0.5f) {
    gfx::ScreenItem t;
    t.kind = gfx::ScreenItem::Kind::Text;
    t.text = s;
    t.x = x;
    t.y = y;
    t.fontPixels = pixels;
    t.color = c;
    t.alignX = alignX;
    return t;
}

}  // namespace

// The title and lines are anchored at fractions of the window, while font sizes and gaps are
// multiplied by s. At s = 0.5 the two lines sit 65 and 105 pixels below the title's anchor.
void addWindowOverlay(bool paused, bool muted, int width, int height, std::vector<gfx::ScreenItem>& out) {
    const float s = pf::screenScale(width, height), w = float(width), h = float(height);
    if (paused) {
        // x and y keep their default of 0, so the rectangle covers the whole window.
        gfx::ScreenItem dim;
        dim.kind = gfx::ScreenItem::Kind::Rect;
        dim.w = w;
        dim.h = h;
        dim.color = kDim;
        out.push_back(dim);
        out.push_back(text("PAUSED", w * 0.5f, h * 0.42f, kTitlePixels * s, kWhite));
        out.push_back(text("Press Esc or P, or tap, to play on", w * 0.5f, h * 0.42f + 130 * s, kLinePixels * s, kSoft));
        out.push_back(text(kWindowKeysLine, w * 0.5f, h * 0.42f + 210 * s, kKeysPixels * s, kSoft));
    }
    // Independent of the pause, so both can show; alignX 0 makes the text start at the left margin
    // instead of centring on it.
    if (muted) out.push_back(text("Sound off (M)", 24 * s, h - 40 * s, kNotePixels * s, kSoft, 0.f));
}

}  // namespace app
