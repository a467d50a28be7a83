/*
 * Tells the registry which track components exist and which of their members a scene can set by
 * name. Each add opens a chain, and the calls after it describe that one component. A range
 * written with within belongs to the field just before it, so the order inside a chain matters.
 * The names in quotes are the link to content: renaming one cuts off the scenes that use it.
 */
#include "game/registration.h"

#include "game/track/bridge_controller.h"
#include "game/track/bridge_layout.h"
#include "game/track/enemy_controller.h"
#include "game/track/enemy_standalone_controller.h"
#include "game/track/gate_handler.h"
#include "game/track/glass_controller.h"
#include "game/track/jump_ramp.h"
#include "game/track/level_generator.h"
#include "game/track/tembok_controller.h"
#include "game/meta/audio_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/text/text_label.h"

namespace game {

namespace {
// Far past any level, short of a scene that runs out of memory: a gate's followers are made
// one object each, and a wall's blocks are rows of eight times this.
constexpr int kMostGateQuantity = 10000;
// With the default 8 rows the widest wall has 8 * 256 = 2048 blocks.
constexpr int kMostWallColumns = 256;
}  // namespace

void registerTrackComponents(pf::Registry& reg) {
    // The range covers quantity alone. LevelGenerator assigns the member directly, so its numbers
    // do not pass through here.
    reg.add<GateHandler>()
        .field<&GateHandler::quantity>("quantity")
        .within(0, kMostGateQuantity)
        .field<&GateHandler::text>("text")
        .field<&GateHandler::tipeGate>("tipeGate");
    // Here the range follows column, which decides how many blocks are built; the wall's quantity
    // has none.
    reg.add<TembokController>()
        .field<&TembokController::quantity>("quantity")
        .field<&TembokController::column>("column")
        .within(0, kMostWallColumns)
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
    reg.add<GlassController>()
        .field<&GlassController::isFalling>("isFalling")
        .field<&GlassController::vfxPecah>("vfxPecah")
        .field<&GlassController::audioManager>("audioManager");
    reg.add<EnemyController>()
        .field<&EnemyController::nEnemy>("nEnemy")
        .field<&EnemyController::prefabEnemy>("prefabEnemy")
        .field<&EnemyController::radiusQueen>("radiusQueen")
        .field<&EnemyController::listArmy>("listArmy");
    reg.add<EnemyStandaloneController>();
    reg.add<JumpRamp>().field<&JumpRamp::length>("length");
    using L = LevelGenerator;
    // A length given by the scene does not last: onStart overwrites it with kTrackLength before
    // laying the track.
    reg.add<L>()
        .field<&L::platform>("platform")
        .field<&L::gate1>("gate1")
        .field<&L::gate2>("gate2")
        .field<&L::prefabStandSaw>("prefabStandSaw")
        .field<&L::prefabEnemyStandalone>("prefabEnemyStandalone")
        .field<&L::enemyPlatform>("enemyPlatform")
        .field<&L::bridge>("bridge")
        .field<&L::finalPlatform>("finalPlatform")
        .field<&L::length>("length");
}

}  // namespace game
