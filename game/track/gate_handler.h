#pragma once
// A gate across the track: a sign and a number that add, subtract or multiply the queen's
// crowd when she walks through. The same component shows the count of a bridge's red gate.
#include <string>

#include "platform/scene/component.h"

namespace pf {
class TextLabel;
}

namespace game {

class GateHandler : public pf::Component {
public:
    static constexpr const char* kTypeName = "GateHandler";

    // Kinds of gate (`tipeGate`).
    static constexpr int kMultiply = 0, kAdd = 1, kSubtract = 2;

    int quantity = 0;
    pf::TextLabel* text = nullptr;  // shows the sign and the number
    int tipeGate = kAdd;

    void onStart() override;

    // Redraws the label; a negative quantity is stored and shown as 0.
    void RefreshText();
    // The queen has passed: the sign goes dark (the trigger stays).
    void OnHitWithPlayer();

    // The label's text for a kind and a quantity; empty for an unknown kind.
    static std::string labelFor(int tipeGate, int quantity);
};

}  // namespace game
