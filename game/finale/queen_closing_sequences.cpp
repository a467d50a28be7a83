// Owned by the win and loss sequences' author, who replaces these bodies: the queen's six
// closing sequences. Until then each one ends at once, so that the levels already play.
#include "game/core/queen_handler.h"

namespace game {

pf::Routine QueenHandler::ShowLoseAnimation() { co_return; }
pf::Routine QueenHandler::ShowLoseWallAnimation() { co_return; }
pf::Routine QueenHandler::ShowNewWinAnimation() { co_return; }
pf::Routine QueenHandler::ShowWinAnimationPart1() { co_return; }
pf::Routine QueenHandler::ShowWinAnimationPart2() { co_return; }
pf::Routine QueenHandler::ShowWinAnimation() { co_return; }

}  // namespace game
