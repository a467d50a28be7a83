/*
 * Converts between the stored sound-on flag and the muted flag callers use, inverting both ways.
 */
#include "game/meta/sound_preference.h"

#include "game/meta/stored_progress.h"

namespace game {

bool soundMuted(const pf::Settings& settings) {
    return !settings.getBool(kKeySoundOn, true);
}

void storeSoundMuted(pf::Settings& settings, bool muted) { settings.setBool(kKeySoundOn, !muted); }

}  // namespace game
