#include "game/track/level_generator.h"

#include <string>
#include <vector>

#include "game/track/bridge_controller.h"
#include "game/track/gate_handler.h"
#include "platform/engine/engine.h"
#include "platform/scene/world.h"

namespace game {

namespace {

// Sets `quantity` on every active gate in the copy, in hierarchy order: `first` on the first
// one, `others` on the rest.
void setGateNumbers(pf::SceneObject& copy, int first, int others) {
    std::vector<GateHandler*> gates;
    copy.getAllInChildren<GateHandler>(gates);
    for (std::size_t i = 0; i < gates.size(); ++i) gates[i]->quantity = i == 0 ? first : others;
}

}  // namespace

void LevelGenerator::onStart() {
    length = kTrackLength;
    float z = 0;
    int n = 0;
    do {
        const float d = z + kPlatformOffset;
        ++n;
        place(Piece::kPlatform, {0, 0, d});
        if (n == kGatePlatform) {
            placeGatesAndBridge(d);
            z = (z + kBridgeSkip) + kBridgeSkipGap;
        }
        z = z + kPlatformStep;
    } while (z < length);
    if (finalPlatform) finalPlatform->setPosition({0, 0, (z + kFinalBack) + kFinalGap});
    copiesOf_.clear();
}

void LevelGenerator::placeGatesAndBridge(float d) {
    if (pf::SceneObject* g = place(Piece::kGate1, {kGate1X, 0, d + kGateOffsets[0]}))
        setGateNumbers(*g, kFirstGateNumber, kFirstGateNumber);
    if (pf::SceneObject* g = place(Piece::kGate1, {0, 0, d + kGateOffsets[1]}))
        setGateNumbers(*g, kSecondGateNumber, kSecondGateNumber);
    if (pf::SceneObject* g = place(Piece::kGate2, {0, 0, d + kGateOffsets[2]}))
        setGateNumbers(*g, kThirdGroupFirst, kThirdGroupOthers);
    if (pf::SceneObject* b = place(Piece::kBridge, {0, 0, (d + kHalfPlatform) + kBridgeHalfLength}))
        sizeBridge(*b);
}

pf::SceneObject* LevelGenerator::place(Piece piece, pf::Vec3 at) {
    static constexpr const char* kFields[] = {"platform", "gate1", "gate2", "bridge"};
    const pf::Blueprint* const templates[] = {platform, gate1, gate2, bridge};
    const auto i = static_cast<std::size_t>(piece);
    if (templates[i]) {
        pf::SceneObject& copy = world().instantiate(*templates[i], at);
        // Copies of one template would share its name; numbered in the order they are laid,
        // each piece of the track has a path of its own.
        copy.setName(copy.name() + " " + std::to_string(++copiesOf_[copy.name()]));
        return &copy;
    }
    if (!saidMissing_[i]) {
        saidMissing_[i] = true;
        engine().log.line(object().path() + ": " + kFields[i] + " has no template; the track is laid without it");
    }
    return nullptr;
}

void LevelGenerator::sizeBridge(pf::SceneObject& copy) {
    if (auto* controller = copy.getInChildren<BridgeController>()) controller->setSize(kBridgeSize);
}

}  // namespace game
