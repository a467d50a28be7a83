#pragma once
// The in-game display. (A first, minimal form so the queen can count diamonds; the display's
// owner fills it in and keeps these names.)
#include "platform/scene/component.h"

namespace game {

class UIManager : public pf::Component {
public:
    static constexpr const char* kTypeName = "UIManager";

    // Alive for the whole run of the program, not reset by scene loads.
    static int level;
    static int power;
    static int diamond;

    // Shows the diamond balance.
    void UpdateAmountDiamond();
};

}  // namespace game
