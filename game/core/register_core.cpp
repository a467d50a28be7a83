/*
 * Lists the core gameplay components with the pf::Registry it is given, pairing pointers to their
 * members with text names. Control enters at registerCoreComponents, which handles the small
 * components itself and hands the queen's long table to registerQueen. The compiler checks the
 * member pointers but not the strings, so renaming a member leaves its text name unchanged until
 * that is edited too.
 */
#include "game/registration.h"

#include "game/core/character_mover.h"
#include "game/core/queen_handler.h"
#include "game/core/spawn_crowd.h"
#include "game/core/z_mover.h"
#include "game/meta/audio_manager.h"
#include "game/meta/ui_manager.h"
#include "platform/look/trail.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

// The finish is built with steps and lamps for 18 rows, the table's 17 and the leftover row
// under them: a longer table sends the crowd up steps that are not there, and the level
// never ends.
constexpr std::size_t kMostPyramidRows = 17;

// The ring cursor (stepSudut, radiusGroup, curSudut) is listed as three separate values that must
// agree with listCrowd and groupSize. An empty crowd needs 360, 0 and 0, as RefreshCrowd sets
// them; once the centre slot is filled, advanceRing makes them 90, 0.5 and 0.
void registerQueen(pf::Registry& reg) {
    using Q = QueenHandler;
    // countToMake must be above 0 while followers are owed: a batch of 0 takes nothing off
    // targetSizeToCreate, and DelegateTembok waits until that is used up. The call to within has
    // to stay directly behind minCrowdNeeded, since it names no field itself.
    reg.add<Q>()
        .field<&Q::PrefabCrowd>("PrefabCrowd")
        .field<&Q::CrowdGroup>("CrowdGroup")
        .field<&Q::EnemyQueen>("EnemyQueen")
        .field<&Q::psZoomKick>("psZoomKick")
        .field<&Q::groupSize>("groupSize")
        .field<&Q::crowdPool>("crowdPool")
        .field<&Q::listCrowd>("listCrowd")
        .field<&Q::listWinCrowd>("listWinCrowd")
        .field<&Q::bridgeIn>("bridgeIn")
        .field<&Q::notFightYet>("notFightYet")
        .field<&Q::psConfetti>("psConfetti")
        .field<&Q::uiManager>("uiManager")
        .field<&Q::stepSudut>("stepSudut")
        .field<&Q::radiusGroup>("radiusGroup")
        .field<&Q::curSudut>("curSudut")
        .field<&Q::timeDelayBridge>("timeDelayBridge")
        .field<&Q::bridgeEncounteredSize>("bridgeEncounteredSize")
        .field<&Q::bridgeBuilt>("bridgeBuilt")
        .field<&Q::newBridge>("newBridge")
        .field<&Q::bridgeZPosition>("bridgeZPosition")
        .field<&Q::bridgeXPosition>("bridgeXPosition")
        .field<&Q::bridgeMark>("bridgeMark")
        .field<&Q::audioManager>("audioManager")
        .field<&Q::isLose>("isLose")
        .field<&Q::TrailParticle>("TrailParticle")
        .field<&Q::upSize>("upSize")
        .field<&Q::curDispSize>("curDispSize")
        .field<&Q::canUpSize>("canUpSize")
        .field<&Q::lerpSizeTime>("lerpSizeTime")
        .field<&Q::strengthBar>("strengthBar")
        .field<&Q::gameState>("gameState")
        .field<&Q::VCamGameplay>("VCamGameplay")
        .field<&Q::VCamKick>("VCamKick")
        .field<&Q::VCamWalkFinish>("VCamWalkFinish")
        .field<&Q::VCamQueenKicked>("VCamQueenKicked")
        .field<&Q::VCamWin>("VCamWin")
        .field<&Q::Crown>("Crown")
        .field<&Q::Throne>("Throne")
        .field<&Q::uiQueenCount>("uiQueenCount")
        .field<&Q::curSwing>("curSwing")
        .field<&Q::psQueenCombine>("psQueenCombine")
        .field<&Q::targetSizeToCreate>("targetSizeToCreate")
        .field<&Q::countToMake>("countToMake")
        .field<&Q::timerDelaySpawn>("timerDelaySpawn")
        .field<&Q::currentGroupSize>("currentGroupSize")
        .field<&Q::tinggiPlatformEnding>("tinggiPlatformEnding")
        .field<&Q::listLamp>("listLamp")
        .field<&Q::minCrowdNeeded>("minCrowdNeeded")
        .within(1, 10000, kMostPyramidRows)
        .field<&Q::pyramidHeight>("pyramidHeight")
        .field<&Q::queenKickMult>("queenKickMult");
}

}  // namespace

void registerCoreComponents(pf::Registry& reg) {
    // The queen's routines write speedZ directly: 0 while she boards a swing or pushes a wall, 20
    // once MoveParentToSwing ends.
    reg.add<ZMover>().field<&ZMover::speedZ>("speedZ");
    reg.add<CharacterMover>()
        .field<&CharacterMover::isHoldTouch>("isHoldTouch")
        .field<&CharacterMover::widthPlayArea>("widthPlayArea");
    // Listed without fields, so no member of it gets a text name here.
    reg.add<SpawnCrowd>();
    registerQueen(reg);
}

}  // namespace game
