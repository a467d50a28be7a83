#pragma once
// A bridge over a gap, built from the queen's followers: each one that runs onto it becomes
// a plank two units long, so a bridge of `size` planks is 2 × size long, centred on its object.
// Its box volume is the deck that carries the queen: it covers the planks laid so far, or the
// whole bridge once the followers still with her are enough to finish it.
#include "platform/scene/component.h"

namespace pf {
class SceneObject;
}

namespace game {

class BridgeController : public pf::Component {
public:
    static constexpr const char* kTypeName = "BridgeController";

    static constexpr float kPlankLength = 2;
    static constexpr float kVisualLength = 10;  // the bridge model's length at local z scale 1
    static constexpr float kMarkerAhead = 21;   // "MoveMid" stands this far in front of the start

    int size = 0;                            // planks; the bridge runs from z − size to z + size
    pf::SceneObject* BridgeVisual = nullptr; // the model, with the children "RailL" and "RailR"
    pf::SceneObject* Panah = nullptr;        // the arrow sign in front
    pf::SceneObject* PembatasAwal = nullptr; // the barrier at the start
    pf::SceneObject* PembatasAkhir = nullptr;// the barrier at the end
    pf::SceneObject* MoveMid = nullptr;      // the marker in front of the bridge
    int builted = 0;                         // planks laid so far; only grows

    // The deck starts with no length, whatever `builted` says: the first plank the queen
    // lays sets it from there on.
    void onStart() override;

    // The deck over `value` planks from the start, or over the whole bridge when
    // `willEnough`. Without a box volume on the bridge object it does nothing.
    void ChangeColliderSize(int value, bool willEnough);
    // Lays the bridge out for `value` planks: the model stretched to 2 × value, the rails'
    // texture repeated value / 2 times, barriers, arrow and marker moved to the new ends.
    // Parts the bridge lacks are skipped.
    void setSize(int value);
    // The queen has reached the red gate: on a complete bridge its number is forced to 0.
    // Nothing while no red gate is active.
    void forceRefreshNumber();
};

}  // namespace game
