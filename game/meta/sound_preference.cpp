#include "game/meta/sound_preference.h"

namespace game {

bool soundMuted(const pf::Settings& settings) { return settings.getInt(kKeySoundMuted, 0) != 0; }

void storeSoundMuted(pf::Settings& settings, bool muted) { settings.setInt(kKeySoundMuted, muted ? 1 : 0); }

}  // namespace game
