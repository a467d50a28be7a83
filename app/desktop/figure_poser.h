#pragma once
// Characters as small figures of six primitives (torso, head, two arms, two legs), posed by
// procedure from the name of the animation state they play. A figure stands on its origin,
// faces +z and is 1.8 units tall at scale 1.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/desktop/figure_look.h"
#include "app/desktop/picture.h"
#include "platform/scene/name.h"

namespace app::gfx {

// By substring of the state name, e.g. "walk_sexy" walks, "bridge_pose" lies as a plank,
// "breakWall" is thrown, "jatuh" falls; anything unknown stands.
Pose poseFromState(std::string_view stateName);

// The same, each state name read once: a crowd asks every frame for the few states it plays.
class PoseTable {
public:
    Pose of(pf::Name state);

private:
    std::vector<std::int8_t> byId_;  // by the name's id; -1 until looked up
};

// Appends the figure's six parts (capsules: torso, two arms, two legs, head) to `parts`, or to
// the picture's capsules. With `farness` above 0 the limbs are eased towards the far figures'
// shared pose and the arms thin; at 1 they are gone, four parts are left (see figure_detail.h).
void poseFigure(const FigureLook& figure, std::vector<SolidInstance>& parts, float farness = 0);
void poseFigure(const FigureLook& figure, Picture& out);

}  // namespace app::gfx
