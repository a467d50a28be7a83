/*
 * Sizes a bridge's deck, model and surrounding pieces along local z, and refreshes the number on
 * the active red gate. setSize records the plank count that ChangeColliderSize measures from, but
 * does not touch the deck, which keeps its span until ChangeColliderSize runs again.
 */
#include "game/track/bridge_controller.h"

#include "game/core/queen_handler.h"
#include "game/track/gate_handler.h"
#include "platform/look/renderer.h"
#include "platform/physics/box_volume.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

// Where the pieces in front of and around the bridge stand, from its ends (world units).
constexpr float kBarrierGap = 0.2f;
constexpr float kArrowAhead = 11.7f;

void setLocalZ(pf::SceneObject* obj, float z) {
    if (!obj) return;
    const pf::Vec3 p = obj->localPosition();
    obj->setLocalPosition({p.x, p.y, z});
}

void tileRail(pf::SceneObject* visual, const char* name, int value) {
    pf::SceneObject* rail = visual->childNamed(name);
    pf::Renderer* look = rail ? rail->get<pf::Renderer>() : nullptr;
    if (!look) return;
    pf::Material material = look->material();
    // Integer division keeps whole repeats only: 10 planks give 5, 11 also give 5.
    material.textureTiling = {1, static_cast<float>(value / 2)};
    look->setMaterial(material);
}

}  // namespace

void BridgeController::onStart() {
    ChangeColliderSize(0, false);
}

void BridgeController::ChangeColliderSize(int value, bool willEnough) {
    if (willEnough) value = size;
    pf::BoxVolume* deck = object().get<pf::BoxVolume>();
    if (!deck) return;
    deck->size.z = kPlankLength * static_cast<float>(value);
    // Holds the near edge at -size while the far edge advances: with size 10 and value 4 the deck
    // is 8 long, centred at -6, and runs from -10 to -2.
    deck->center.z = static_cast<float>(value - size);
}

void BridgeController::setSize(int value) {
    // For 10 planks the scale is 2 * 10 / 10 = 2, so the model is 20 long with its ends at -10 and
    // 10.
    const float stretch = kPlankLength * static_cast<float>(value) / kVisualLength;
    if (BridgeVisual) {
        const pf::Vec3 s = BridgeVisual->localScale();
        BridgeVisual->setLocalScale({s.x, s.y, stretch});
        tileRail(BridgeVisual, "RailL", value);
        tileRail(BridgeVisual, "RailR", value);
    }
    const float length = stretch * kVisualLength;
    setLocalZ(PembatasAwal, -length / 2 - kBarrierGap);
    setLocalZ(PembatasAkhir, length / 2 + kBarrierGap);
    setLocalZ(Panah, -length / 2 - kArrowAhead);
    setLocalZ(MoveMid, -length / 2 - kMarkerAhead);
    size = value;
}

void BridgeController::forceRefreshNumber() {
    pf::SceneObject* redGate = QueenHandler::activeBridge;
    if (!redGate) return;
    pf::SceneObject* holder = redGate->childNamed("ParentGate_red_bridge");
    GateHandler* gate = holder ? holder->get<GateHandler>() : nullptr;
    if (!gate) return;
    // The number is overridden only when the planks laid equal size; otherwise the gate refreshes
    // with the quantity it already has.
    if (size == builted) gate->quantity = 0;
    gate->RefreshText();
}

}  // namespace game
