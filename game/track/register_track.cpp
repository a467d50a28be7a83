/*
 * Registers the gate component with the three fields content may set, each under its member's own
 * name.
 */
#include "game/registration.h"

#include "game/track/gate_handler.h"
#include "platform/text/text_label.h"

namespace game {

void registerTrackComponents(pf::Registry& reg) {
    reg.add<GateHandler>()
        .field<&GateHandler::quantity>("quantity")
        .field<&GateHandler::text>("text")
        .field<&GateHandler::tipeGate>("tipeGate");
}

}  // namespace game
