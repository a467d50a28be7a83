#pragma once
// A character as the scene shows it this frame: where it stands, its colour and which pose it
// plays how far. The renderer turns it into parts (see figure_poser.h) as it draws.
#include "app/desktop/mat4.h"
#include "platform/scene/color.h"

namespace app::gfx {

enum class Pose {
    Stand, Walk, Run, Proud, Plank, Thrown, Falling, Fighting, Dead, Cheering, Dancing, Sad, Kick,
    Sit  // on a throne, or on a swing's handle
};

struct FigureLook {
    Mat4 root;           // world transform of the character's object
    pf::Color body;      // torso and arms
    float seconds = 0;   // animation clock of this figure (its own offset included)
    Pose pose = Pose::Stand;
};

}  // namespace app::gfx
