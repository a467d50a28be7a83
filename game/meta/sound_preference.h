#pragma once
// The player's sound switch, kept beside the progress in the stored settings (key
// kKeySoundOn, stored_progress.h) so that a muted game stays muted at the next launch. A file
// from before the switch existed has no key and means sound on; so does a value that breaks
// the key's rule, which the settings set aside.
#include "platform/settings/settings.h"

namespace game {

bool soundMuted(const pf::Settings& settings);
void storeSoundMuted(pf::Settings& settings, bool muted);

}  // namespace game
