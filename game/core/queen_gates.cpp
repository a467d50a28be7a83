// The queen's side of a gate: a subtract gate takes followers at once; add and multiply
// gates place a spawn order that the spawn step serves over the next frames.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/meta/audio_manager.h"
#include "game/track/gate_handler.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"

namespace game {

namespace {

// Far away from every track, where a follower taken by a subtract gate is left.
const pf::Vec3 kParking{-1000, -1000, -1000};

}  // namespace

void QueenHandler::ReactToGate(pf::BoxVolume& other) {
    pf::SceneObject* gateObject = other.object().parent();
    GateHandler* gate = gateObject ? gateObject->get<GateHandler>() : nullptr;
    if (!gate) return;

    if (gate->tipeGate == GateHandler::kSubtract) {
        for (int i = 0; i < gate->quantity && !listCrowd.empty(); ++i) {
            pf::SceneObject* member = takeTailMember();
            member->setParent(nullptr, true);
            member->setPosition(kParking);
            // A parked follower has nothing more to do: switched off, it also leaves the
            // frame walk (its controller alone would only hold it where it was put).
            if (CrowdController* controller = controllerOf(member)) controller->setEnabled(false);
            minusGroupSize();
        }
    } else {
        startRoutine(MultiplyMe(gate->quantity, gate->tipeGate));
    }
    gate->OnHitWithPlayer();
    playSound(kSlotGate);
}

pf::Routine QueenHandler::MultiplyMe(int value, int tipeSymbol) {
    int toCreate = groupSize;
    if (tipeSymbol == GateHandler::kAdd) {
        toCreate = value;
    } else if (tipeSymbol == GateHandler::kMultiply) {
        toCreate = value * std::max(groupSize, 1) - groupSize;
    }
    // A gate never takes followers away by creating "fewer than none" (a multiply gate of 0):
    // nothing is created and the size to wait for stays the size that exists.
    toCreate = std::max(toCreate, 0);
    if (tipeSymbol == GateHandler::kMultiply)
        engine().log.line(std::to_string(value) + ", " + std::to_string(toCreate));

    targetSizeToCreate = toCreate;  // replaces whatever is still pending
    countToMake = static_cast<int>(std::ceil(static_cast<float>(toCreate) / 10.f));
    timerDelaySpawn = 0.02f;        // the first batch is due at the next frame
    currentGroupSize = groupSize + toCreate;
    co_await pf::endOfFrame();
}

}  // namespace game
