#pragma once
// How an object looks: one of the front end's simple shapes, coloured and optionally
// textured with a procedural pattern. Drawn while the component is enabled on an active object.
#include "platform/look/material.h"
#include "platform/math/vec.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/scene/name_field.h"
#include "platform/screen/vec2_field.h"

namespace pf {

class Renderer : public Component {
public:
    static constexpr const char* kTypeName = "Renderer";

    Name shape{"box"};          // "box", "cylinder", "sphere", "capsule", "figure"
    Color color;
    Name texture;               // "checker", "stripes", "tiles", "dots", "waves", "glow" (plain,
                                // lit from within), or "" for plain colour
    Vec2 textureTiling{1, 1};   // repeats of the texture across the shape
    Vec2 textureOffset{0, 0};   // shift of the texture, in repeats
    Vec3 size = Vec3::one();    // the shape's extent in the object's local units
    Vec3 center;                // the shape's centre, local to the object

    // Its colour, texture and tiling as one value, and the same handed back.
    Material material() const { return {color, texture, textureTiling}; }
    void setMaterial(const Material& m) {
        color = m.color;
        texture = m.texture;
        textureTiling = m.textureTiling;
    }
};

}  // namespace pf
