#pragma once
// The player's sound switch, kept beside the progress in the stored settings so that a muted
// game stays muted at the next launch. A file from before the switch existed has no key and
// means sound on; so does a key that holds anything but an int.
#include <string_view>

#include "platform/settings/settings.h"

namespace game {

inline constexpr std::string_view kKeySoundMuted = "soundMuted";  // int: 1 muted, 0 sound on

bool soundMuted(const pf::Settings& settings);
void storeSoundMuted(pf::Settings& settings, bool muted);

}  // namespace game
