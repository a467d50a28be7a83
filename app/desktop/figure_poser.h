#pragma once
// Characters as small figures of six primitives (torso, head, two arms, two legs), posed by
// procedure from the name of the animation state they play. A figure stands on its origin,
// faces +z and is 1.8 units tall at scale 1.
#include <string_view>

#include "app/desktop/picture.h"

namespace app::gfx {

enum class Pose {
    Stand, Walk, Run, Proud, Plank, Thrown, Falling, Fighting, Dead, Cheering, Dancing, Sad, Kick
};

// By substring of the state name, e.g. "walk_sexy" walks, "bridge_pose" lies as a plank,
// "breakWall" is thrown, "jatuh" falls; anything unknown stands.
Pose poseFromState(std::string_view stateName);

struct FigureLook {
    Mat4 root;           // world transform of the character's object
    pf::Color body;      // torso and arms
    float seconds = 0;   // animation clock of this figure (its own offset included)
    Pose pose = Pose::Stand;
};

// Appends the figure's six parts (capsules) to the picture.
void poseFigure(const FigureLook& figure, Picture& out);

}  // namespace app::gfx
