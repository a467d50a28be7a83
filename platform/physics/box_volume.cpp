/*
 * Enters a box into the physics world, takes it out again, and works out its rigid body and its
 * world bounds. The header's inline bounds() answers for plain transforms and calls turnedBounds
 * for the rest. The body comes from a walk up the object's ancestors.
 */
#include "platform/physics/box_volume.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/rigid_body.h"

namespace pf {

void BoxVolume::onCreated() {
    created = true;
    engine().physics.add(this);
}
void BoxVolume::onDestroyed() { engine().physics.remove(this); }

RigidBody* BoxVolume::body() const { return bodyOf(*this); }

void BoxVolume::turnedBounds(Vec3 pos, Vec3& lo, Vec3& hi) const {
    const SceneObject& o = object();
    const Quat q = o.rotation();
    const Vec3 s = o.worldScale();
    // Absolute values, since a negative scale or size would otherwise swap lo and hi.
    const Vec3 h{std::fabs(s.x * size.x) * 0.5f, std::fabs(s.y * size.y) * 0.5f, std::fabs(s.z * size.z) * 0.5f};
    Vec3 c = scaleEach(s, center), e = h;
    if (q.x != 0 || q.y != 0 || q.z != 0) {
        c = q * c;
        // The world box around the turned one: each world extent sums the turned axes'.
        const Vec3 ax = q * Vec3{h.x, 0, 0}, ay = q * Vec3{0, h.y, 0}, az = q * Vec3{0, 0, h.z};
        // Half extents of 1 turned 45 degrees about y give 0.71 + 0 + 0.71 = 1.41 in x and z, and
        // still 1 in y.
        e = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
             std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    }
    lo = pos + c - e;
    hi = pos + c + e;
}

RigidBody* bodyOf(const BoxVolume& box) {
    static const ComponentType* bodyType = &ComponentType::of<RigidBody>();
    for (const SceneObject* o = &box.object(); o; o = o->parent())
        for (const auto& c : o->components())
            if (&c->type() == bodyType) {
                auto* b = static_cast<RigidBody*>(c.get());
                // A body without a physics slot is passed over and the search goes on, so a
                // farther ancestor's body may be the answer.
                if (b->physicsIndex != UINT32_MAX) return b;
            }
    return nullptr;
}

}  // namespace pf
