#pragma once
// A rigid body: moved by physics unless kinematic. Forces and torques gather until the next
// physics step. Constraints freeze single axes of position or rotation (world axes).
#include <cstdint>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

enum Freeze : std::uint8_t {
    FreezePosX = 1, FreezePosY = 2, FreezePosZ = 4,
    FreezeRotX = 8, FreezeRotY = 16, FreezeRotZ = 32,
    FreezePosition = 7, FreezeRotation = 56, FreezeAll = 63,
};

class RigidBody : public Component {
public:
    static constexpr const char* kTypeName = "RigidBody";

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    Vec3 velocity{};
    Vec3 angularVelocity{};     // degrees per second about world axes
    int constraints = 0;        // Freeze bits

    void addForce(Vec3 force);                       // world axes, newtons
    void addTorque(Vec3 torque);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint);
    void clearForces() { force_ = {}; torque_ = {}; }
    Vec3 pendingForce() const { return force_; }
    Vec3 pendingTorque() const { return torque_; }

    void onCreated() override;
    void onDestroyed() override;

    std::uint32_t physicsIndex = UINT32_MAX;

private:
    Vec3 force_{}, torque_{};
};

}  // namespace pf
