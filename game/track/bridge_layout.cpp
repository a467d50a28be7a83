#include "game/track/bridge_layout.h"

#include "game/track/bridge_controller.h"
#include "platform/physics/box_volume.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

constexpr float kExitPast = 1;       // "BridgeOut" stands this far past the end
constexpr float kMarkDepth = 0.5f;
constexpr float kRedGateIn = 1;      // a red gate stands this far onto the bridge

// Gives the child trigger `name` the local z span [from, to] of the bridge object.
void spanTrigger(pf::SceneObject& bridge, const char* name, float from, float to) {
    pf::SceneObject* trigger = bridge.childNamed(name);
    pf::BoxVolume* box = trigger ? trigger->get<pf::BoxVolume>() : nullptr;
    if (!box) return;
    const pf::Vec3 p = trigger->localPosition();
    trigger->setLocalPosition({p.x, p.y, 0});
    box->center.z = (from + to) / 2;
    box->size.z = to - from;
}

}  // namespace

void BridgeLayout::onStart() {
    BridgeController* bridge = object().get<BridgeController>();
    if (!bridge) return;
    bridge->setSize(bridge->size);
    const float half = BridgeController::kPlankLength * static_cast<float>(bridge->size) / 2;
    pf::SceneObject& o = object();
    spanTrigger(o, "BridgeIn", -half - BridgeController::kMarkerAhead, -half);
    spanTrigger(o, "BridgeMark", -half - kMarkDepth, -half);
    spanTrigger(o, "Bridge", -half, -half + kMarkDepth);
    spanTrigger(o, "BridgeOut", half + kExitPast, half + kExitPast + kMarkDepth);
    if (pf::SceneObject* gate = o.childNamed("RedGate")) {
        const pf::Vec3 p = gate->localPosition();
        gate->setLocalPosition({p.x, p.y, -half + kRedGateIn});
    }
}

}  // namespace game
