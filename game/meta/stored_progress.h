#pragma once
// The game's stored settings: the table of keys with what each may hold, and the progress
// read at launch, whatever scene the game starts with.
//
// Every storage reads through storedSettingRules(): a value that breaks its key's rule is
// said in the log and that key alone takes its default (the level chooser then does what it
// does for a missing key). To store a new setting, add its key here and one row to the table
// in stored_progress.cpp; a boolean, for example:
//     constexpr std::string_view kKeySoundOn = "soundOn";            // here
//     {std::string(kKeySoundOn), Kind::Bool},                        // in the table
// then read it with `settings().getBool(kKeySoundOn, true)` (the fallback is what a missing
// key, or one set aside, means) and write it with setBool.
#include <string_view>

#include "platform/settings/setting_rules.h"

namespace pf {
class Engine;
}

namespace game {

constexpr std::string_view kKeyLevel = "level";          // the next level to play, 1 or more
constexpr std::string_view kKeyDiamond = "diamond";      // the balance, 0 or more
constexpr std::string_view kKeyPool1 = "RandomLevel1";   // pool 1 as "3,1,5"
constexpr std::string_view kKeyPool2 = "RandomLevel2";   // pool 2, likewise
constexpr std::string_view kKeySoundOn = "soundOn";      // the window's sound switch (M); on when missing

const pf::SettingRules& storedSettingRules();

// At launch: UIManager::level and UIManager::diamond from the store, their defaults (1 and
// 0) for what is missing.
void loadStoredProgress(pf::Engine& engine);

// a + b, held at the ends of the int range: a level or a balance at the top stays there.
int saturatingAdd(int a, int b);

}  // namespace game
