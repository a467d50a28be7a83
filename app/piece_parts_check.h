#pragma once
// The parts a wall or a bridge cannot do without, checked by `retinue check` on a started
// scene. The game itself only logs such a piece (a wall without blocks stands as a bare
// trigger, an approach without its bridge does nothing), so a designer hears of it here:
//
//   piece-incomplete  an object tagged "Tembok" without a TembokController; a wall without
//                     a block template (with a RigidBody and a Renderer), without materials,
//                     without a label object carrying a TextLabel, or with no columns or
//                     no width to build blocks in; a "BridgeIn" trigger
//                     whose parent has no BridgeController; a red gate ("RedGateBridge")
//                     without the child "ParentGate_red_bridge" carrying a GateHandler
//
// Each message reads `FILE: PLACE: what was found; expected ... [piece-incomplete]`, the
// place being the object's path.
#include <string>
#include <vector>

namespace pf {
class World;
}

namespace app {

std::vector<std::string> incompletePieces(const std::string& file, const pf::World& world);

}  // namespace app
