/*
 * Shows a gate's sign and number and darkens the sign once the queen has passed. RefreshText runs
 * at start and has to be called again after `quantity` or `tipeGate` changes.
 */
#include "game/track/gate_handler.h"

#include "game/core/scene_effects.h"
#include "platform/scene/scene_object.h"

namespace game {

void GateHandler::onStart() {
    RefreshText();
}

std::string GateHandler::labelFor(int kind, int value) {
    // A value of 5 reads "-5", "+5" or "5X".
    switch (kind) {
        // Built by appending: g++ 12 warns falsely about "-" + std::string at -O3.
        case kSubtract: return std::string(1, '-').append(std::to_string(value));
        case kAdd: return std::string(1, '+').append(std::to_string(value));
        case kMultiply: return std::to_string(value) + "X";
        default: return {};
    }
}

void GateHandler::RefreshText() {
    if (quantity < 0) quantity = 0;
    const std::string label = labelFor(tipeGate, quantity);
    if (!label.empty()) setLabelText(text, label);  // an unknown kind leaves the label alone
}

void GateHandler::OnHitWithPlayer() {
    pf::SceneObject* gate = &object();
    // A subtracting gate has its own red effect and a background to hide; other kinds share one
    // effect.
    if (tipeGate == kSubtract) {
        setChildActive(gate, "ps_gateRepeat_red", false);
        setChildActive(gate, "Bg", false);
    } else {
        setChildActive(gate, "ps_gateRepeat (1)", false);
    }
    setChildActive(gate, "Text", false);
}

}  // namespace game
