#pragma once
// What the window lays over the game's own screen: the paused screen (the game dimmed, a
// title, how to go on, the keys) and a small note while the sound is off.
#include <vector>

#include "app/desktop/picture.h"

namespace app {

// The keys as the start hint lists them; ASCII only, as the font holds no more.
inline constexpr const char* kWindowKeysLine = "Esc/P pause   R restart   M mute   F11 full screen   Q quit";

void addWindowOverlay(bool paused, bool muted, int width, int height, std::vector<gfx::ScreenItem>& out);

}  // namespace app
