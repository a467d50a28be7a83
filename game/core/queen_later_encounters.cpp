// The queen's side of the encounters built later: the boss merge and kick, and the pyramid
// finish. The dispatch and the per-frame loop already reach them here; each does nothing
// until its rules are written (move each one to a file of its own then).
#include "game/core/queen_handler.h"

namespace game {

// ---- the pyramid finish ----
void QueenHandler::ReactToFinish(pf::BoxVolume&) {}

// ---- the boss merge and kick ----
void QueenHandler::ReactToBossFight2(pf::BoxVolume&) {}
void QueenHandler::KickStateStep() {}
void QueenHandler::UpSizingStep() {}
void QueenHandler::DoUpSize() {}
void QueenHandler::finishUpSize() {}
pf::Routine QueenHandler::StartParticleQueen() { co_return; }
pf::Routine QueenHandler::StartKick(int) { co_return; }

}  // namespace game
