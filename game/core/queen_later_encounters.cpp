// The queen's side of the encounters built later: the swing, the boss merge
// and kick, and the pyramid finish. The dispatch and the per-frame loop already reach them
// here; each does nothing until its rules are written (move each one to a file of its
// own then).
#include "game/core/queen_handler.h"

namespace game {

// ---- the pyramid finish ----
void QueenHandler::ReactToFinish(pf::BoxVolume&) {}

// ---- the swing ----
void QueenHandler::ReactToSwing(pf::BoxVolume&) {}
void QueenHandler::ReactToExitSwing(pf::BoxVolume&) {}
void QueenHandler::SwingStep() {}
pf::Routine QueenHandler::CreateHumanTrail() { co_return; }
pf::Routine QueenHandler::MoveParentToSwing() { co_return; }
pf::Routine QueenHandler::JumpQueen() { co_return; }

// ---- the boss merge and kick ----
void QueenHandler::ReactToBossFight2(pf::BoxVolume&) {}
void QueenHandler::KickStateStep() {}
void QueenHandler::UpSizingStep() {}
void QueenHandler::DoUpSize() {}
void QueenHandler::finishUpSize() {}
pf::Routine QueenHandler::StartParticleQueen() { co_return; }
pf::Routine QueenHandler::StartKick(int) { co_return; }

}  // namespace game
