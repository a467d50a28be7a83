/*
 * Holds the rules for every stored key, copies the saved level and balance into UIManager's
 * statics, and adds ints without wrapping.
 */
#include "game/meta/stored_progress.h"

#include <climits>
#include <string>

#include "game/meta/ui_manager.h"
#include "platform/engine/engine.h"

namespace game {

const pf::SettingRules& storedSettingRules() {
    using Kind = pf::SettingRule::Kind;
    // Built once, on the first call; later callers share this table by reference.
    static const pf::SettingRules rules = {
        {std::string(kKeyLevel), Kind::Int, 1, INT_MAX},
        {std::string(kKeyDiamond), Kind::Int, 0, INT_MAX},
        {std::string(kKeyPool1), Kind::String},
        {std::string(kKeyPool2), Kind::String},
        {std::string(kKeySoundOn), Kind::Bool},
    };
    return rules;
}

void loadStoredProgress(pf::Engine& engine) {
    const pf::Settings& stored = engine.settings();
    UIManager::level = stored.getInt(kKeyLevel, 1);
    UIManager::diamond = stored.getInt(kKeyDiamond, 0);
}

int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so b alone tells which end was
    // passed: INT_MAX + 1 gives INT_MAX.
    return b > 0 ? INT_MAX : INT_MIN;
}

}  // namespace game
