// The tap and the kick: the arrow's power sends the enemy queen, her throne and her crown
// flying, and where she falls through height -32 decides the multiplier of the win.
#include <cstdio>
#include <string>

#include "game/core/queen_handler.h"
#include "game/core/scene_effects.h"
#include "game/finale/kick_bands.h"
#include "game/finale/str_bar_controller.h"
#include "game/meta/audio_manager.h"
#include "game/meta/ui_manager.h"
#include "platform/anim/animation_player.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

constexpr float kWindUpSeconds = 1;
constexpr float kKickTimeScale = 2;
constexpr float kAfterLandingSeconds = 1.5f;
constexpr float kLampsSeconds = 0.5f;
// Game time the kick waits for the enemy queen to fall; the strongest kick of the arena takes
// about 11 s. Beyond this she has landed on something, and the level must still end.
constexpr float kLongestFlightSeconds = 30;

// The kick's forces, per unit of power.
constexpr pf::Vec3 kEnemyForce{0, 8, 4.8f};
constexpr pf::Vec3 kThroneForce{0, 8, 4};
constexpr pf::Vec3 kThroneTorque{0, 10, 6};
constexpr float kCrownSideForce = -500;
constexpr float kCrownForce = 10;

pf::RigidBody* bodyOf(pf::SceneObject* obj) {
    return obj ? obj->get<pf::RigidBody>() : nullptr;
}

}  // namespace

void QueenHandler::KickStateStep() {
    if (!engine().input.pointerWentDown()) return;
    StrBarController* bar = strengthBar ? strengthBar->get<StrBarController>() : nullptr;
    const int power = bar ? bar->StopMovement() : 0;
    UIManager::power = power;
    startRoutine(StartKick(power));
    gameState = kKicking;
}

void QueenHandler::kickTheThrone(float p) {
    playState(&object(), "queen_kick");
    playSound(kSlotKick);
    engine().time.timeScale = kKickTimeScale;
    if (pf::RigidBody* enemy = bodyOf(EnemyQueen)) enemy->addForce(kEnemyForce * p);
    playState(EnemyQueen, "queen_endKicked");
    if (pf::RigidBody* throne = bodyOf(Throne)) {
        throne->addForce(kThroneForce * p);
        throne->addTorque(kThroneTorque * p);
        throne->constraints = 0;
    }
    setActive(psZoomKick, true);
    if (Crown) {
        if (auto* pose = Crown->get<pf::AnimationPlayer>()) pose->setEnabled(false);
        pf::RigidBody* crown = Crown->get<pf::RigidBody>();
        if (!crown) crown = Crown->add<pf::RigidBody>();
        crown->addForce({kCrownSideForce, kCrownForce * p, kCrownForce * p});
    }
}

pf::Routine QueenHandler::StartKick(int power) {
    setActive(VCamGameplay, true);
    co_await pf::seconds(kWindUpSeconds);

    kickTheThrone(static_cast<float>(power));
    startRoutine(ShowWinAnimationPart1());
    setActive(VCamGameplay, false);
    setActive(VCamKick, false);

    float flight = 0;
    while (EnemyQueen && EnemyQueen->position().y > KickBands::kLandingHeight && flight < kLongestFlightSeconds) {
        co_await pf::endOfFrame();
        flight += engine().time.frameTime;
    }
    queenKickMult = KickBands::multiplierAt(landingZ(flight >= kLongestFlightSeconds));
    playSound(kSlotLanding);
    setActive(psZoomKick, false);
    co_await pf::seconds(kAfterLandingSeconds);

    for (pf::SceneObject* lamp : listLamp) setActive(lamp, true);
    setActive(strengthBar, false);
    setActive(VCamQueenKicked, false);
    co_await pf::seconds(kLampsSeconds);

    engine().time.timeScale = 1;
    co_await startRoutine(ShowWinAnimationPart2());
}

// Where the kicked enemy queen counts as landing: where she fell through height -32, or where
// she is when the wait gave up on her.
float QueenHandler::landingZ(bool gaveUp) const {
    if (!EnemyQueen) return -1e30f;  // no enemy queen: the lowest band
    const pf::Vec3 at = EnemyQueen->position();
    if (gaveUp) {
        char where[96];
        std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", at.x, at.y, at.z);
        engine().log.line(EnemyQueen->path() + ": did not fall below height -32 within " +
                          std::to_string(static_cast<int>(kLongestFlightSeconds)) +
                          " s of the kick; her z at " + where + " decides the multiplier");
    }
    return at.z;
}

}  // namespace game
