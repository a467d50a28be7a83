#pragma once
// Lays a bridge out for its own `size` when the level starts, so that a designer who sets
// the size of a placed bridge gets the model, rails, barriers, arrow and marker to match,
// and the bridge's triggers with them: the approach ("BridgeIn") from the marker to the
// start, "BridgeMark" and "Bridge" at the start, "BridgeOut" just past the end, and a red gate
// (a child "RedGate") one unit onto the bridge. A bridge the
// track builder has sized already is laid out again to the same size.
#include "platform/scene/component.h"

namespace game {

class BridgeLayout : public pf::Component {
public:
    static constexpr const char* kTypeName = "BridgeLayout";

    // Needs a BridgeController on the same object; without one it does nothing.
    void onStart() override;
};

}  // namespace game
