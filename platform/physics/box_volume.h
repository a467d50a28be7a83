#pragma once
// A box-shaped volume of an object: centre and size in the object's own frame. Solid boxes
// stop dynamic bodies (when their layers meet); triggers only report contacts. A rotated box
// collides by its bounds.
#include <cmath>

#include "platform/math/vec.h"
#include "platform/physics/collision_layers.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace pf {

class RigidBody;

class BoxVolume : public Component {
public:
    static constexpr const char* kTypeName = "BoxVolume";
    // Disabled, a box holds no slot and is not swept: made later, it is made the same.
    static constexpr bool kIdleWhenDisabled = true;

    Vec3 center{};
    Vec3 size = Vec3::one();
    bool isTrigger = false;
    bool created = false;  // onCreated has run: from then on it holds a slot whenever it can take part
    // Solid boxes only: its layer and the layers it collides with (see collision_layers.h).
    CollisionLayer layer;
    LayerMask collidesWith;

    void onCreated() override;
    void onDestroyed() override;

    // The rigid body this box moves with: on its own object or the nearest ancestor's.
    RigidBody* body() const;
    // World-space bounds (from the object's world transform, rotated boxes enclosed).
    void bounds(Vec3& lo, Vec3& hi) const {
        const SceneObject& o = object();
        const Vec3 pos = o.position();
        if (!o.plainInWorld()) return turnedBounds(pos, lo, hi);
        // What turnedBounds works out for a world scale of exactly 1 and no turn, inline:
        // the physics asks for the bounds of every moving box each step.
        const Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
        lo = pos + center - h;
        hi = pos + center + h;
    }

    // The physics world's slot, UINT32_MAX when none: a box holds one only while it can take
    // part (enabled, on an active object), so the idle boxes of a big crowd cost no slot.
    std::uint32_t physicsIndex = UINT32_MAX;

private:
    void turnedBounds(Vec3 pos, Vec3& lo, Vec3& hi) const;
};

}  // namespace pf
