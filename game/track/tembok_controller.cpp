#include "game/track/tembok_controller.h"

#include <algorithm>
#include <string>

#include "game/core/scene_effects.h"
#include "game/meta/audio_manager.h"
#include "platform/engine/engine.h"
#include "platform/look/renderer.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

// The trigger the queen touches stands 1 to 3 units in front of the blocks, as tall as the
// default stack; the label sits at mid height just in front of the blocks.
const pf::Vec3 kTriggerCentre{0, 4, -2};
constexpr float kTriggerHeight = 8, kTriggerDepth = 2;
const pf::Vec3 kLabelPosition{0, 4, -0.7f};
constexpr float kCountDownDelay = 0.2f;  // seconds before the label starts to run
constexpr float kPushDelay = 0.2f;       // seconds between freeing the blocks and the push
constexpr float kHeldCountSpeed = 2, kBrokenCountSpeed = 4;

std::string minusLabel(int value) { return std::string(1, '-').append(std::to_string(value)); }

}  // namespace

void TembokController::onStart() {
    audioManager = findAudioManager(world());
    allCubes.clear();
    sizeTrigger();
    if (text) {
        text->setLocalPosition(kLabelPosition);
        setLabelText(text, minusLabel(quantity));
    }
    buildBlocks();
}

void TembokController::sizeTrigger() {
    boxCollider = object().get<pf::BoxVolume>();
    if (!boxCollider) return;
    boxCollider->size = {wallWidth, kTriggerHeight, kTriggerDepth};
    boxCollider->center = kTriggerCentre;
}

void TembokController::buildBlocks() {
    if (!prefabCube) {
        engine().log.line(object().path() + ": a wall needs prefabCube; it stands without blocks");
        return;
    }
    if (possibleMaterials.empty())
        engine().log.line(object().path() + ": a wall needs possibleMaterials; its blocks keep their own look");
    if (column < 1) return;
    const float cell = wallWidth / static_cast<float>(column);
    allCubes.reserve(static_cast<std::size_t>(jumlahRow) * static_cast<std::size_t>(column));
    for (int r = 0; r < jumlahRow; ++r) {
        for (int c = 0; c < column; ++c) {
            pf::SceneObject& cube = world().instantiateAsChild(*prefabCube, &object());
            cube.setLocalPosition({cell * 0.5f + wallWidth * -0.5f + cell * static_cast<float>(c),
                                   static_cast<float>(r) + 0.5f, 0});
            cube.setLocalScale({cell, 1, 1});
            allCubes.push_back(&cube);
            if (possibleMaterials.empty()) continue;
            const std::size_t k = static_cast<std::size_t>(r * column + c) % possibleMaterials.size();
            if (auto* look = cube.getInChildren<pf::Renderer>()) look->setMaterial(possibleMaterials[k]);
        }
    }
}

pf::Routine TembokController::updateText(int targetValue, float multSpeed) {
    co_await pf::seconds(kCountDownDelay);
    const int start = quantity;
    // A speed of 0 or less would never finish: such a count-down jumps to its target.
    const float span = multSpeed > 0 ? 1 / multSpeed : 0;
    float timer = 0;
    while (timer < span) {
        co_await pf::endOfFrame();
        timer = std::min(timer + engine().time.frameTime, span);
        // The last frame lands on the target itself, not on a rounding of it.
        const float factor = timer >= span ? 1.f : pf::clamp01(timer * multSpeed);
        const int shown = static_cast<int>(static_cast<float>(start) +
                                           static_cast<float>(targetValue - start) * factor);
        setLabelText(text, minusLabel(shown));
    }
    if (span <= 0) setLabelText(text, minusLabel(targetValue));
    if (targetValue == 0 && text) text->setActive(false);
}

void TembokController::updateWallValue(int newValue) {
    startRoutine(updateText(newValue, kHeldCountSpeed));
}

void TembokController::scheduleDestroy() {
    for (pf::SceneObject* cube : allCubes)
        if (auto* body = cube->get<pf::RigidBody>()) body->constraints = 0;
    startRoutine(updateText(0, kBrokenCountSpeed));
    startRoutine(DestroyWall());
}

pf::Routine TembokController::DestroyWall() {
    co_await pf::seconds(kPushDelay);
    const pf::Vec3 at = object().position();
    for (pf::SceneObject* cube : allCubes)
        if (auto* body = cube->get<pf::RigidBody>()) body->addForceAtPosition({0, 0, kBreakForce}, at);
    playSlot(audioManager, kSlotWallBurst);
}

}  // namespace game
