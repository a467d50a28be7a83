// The queen's side of the encounters built later: walls, bridges, the swing, the boss merge
// and kick, and the pyramid finish. The dispatch and the per-frame loop already reach them
// here; each does nothing until its rules are written (move each one to a file of its
// own then).
#include "game/core/queen_handler.h"

namespace game {

// ---- the swing ----
void QueenHandler::ReactToSwing(pf::BoxVolume&) {}
void QueenHandler::ReactToExitSwing(pf::BoxVolume&) {}
void QueenHandler::SwingStep() {}
pf::Routine QueenHandler::CreateHumanTrail() { co_return; }
pf::Routine QueenHandler::MoveParentToSwing() { co_return; }
pf::Routine QueenHandler::JumpQueen() { co_return; }

// ---- walls ----
void QueenHandler::ReactToWall(pf::BoxVolume&) {}
pf::Routine QueenHandler::DelegateTembok(pf::BoxVolume*) { co_return; }

// ---- bridges ----
void QueenHandler::ReactToBridgeOut(pf::BoxVolume&) {}
void QueenHandler::ReactToBridgeMark(pf::BoxVolume&) {}
void QueenHandler::ReactToBridgeIn(pf::BoxVolume&) {}
void QueenHandler::ReactToBridge(pf::BoxVolume&) {}
void QueenHandler::ReactToRedGateBridge(pf::BoxVolume&) {}
void QueenHandler::ReactToBridgeInEnded(pf::BoxVolume&) {}
void QueenHandler::BridgeFeedingStep() {}

}  // namespace game
