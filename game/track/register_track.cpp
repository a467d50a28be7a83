#include "game/registration.h"

#include "game/track/bridge_controller.h"
#include "game/track/bridge_layout.h"
#include "game/track/gate_handler.h"
#include "game/track/tembok_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/text/text_label.h"

namespace game {

void registerTrackComponents(pf::Registry& reg) {
    reg.add<GateHandler>()
        .field<&GateHandler::quantity>("quantity")
        .field<&GateHandler::text>("text")
        .field<&GateHandler::tipeGate>("tipeGate");
    reg.add<TembokController>()
        .field<&TembokController::quantity>("quantity")
        .field<&TembokController::column>("column")
        .field<&TembokController::wallWidth>("wallWidth")
        .field<&TembokController::prefabCube>("prefabCube")
        .field<&TembokController::text>("text")
        .field<&TembokController::possibleMaterials>("possibleMaterials");
    reg.add<BridgeController>()
        .field<&BridgeController::size>("size")
        .field<&BridgeController::BridgeVisual>("BridgeVisual")
        .field<&BridgeController::Panah>("Panah")
        .field<&BridgeController::PembatasAwal>("PembatasAwal")
        .field<&BridgeController::PembatasAkhir>("PembatasAkhir")
        .field<&BridgeController::MoveMid>("MoveMid")
        .field<&BridgeController::builted>("builted");
    reg.add<BridgeLayout>();
}

}  // namespace game
