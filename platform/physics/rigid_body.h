#pragma once
// A rigid body: moved by physics unless kinematic. Forces and torques gather until the next
// physics step. Constraints freeze single axes of position or rotation (world axes).
//
// A dynamic body falls asleep, and then costs the physics no more than a standing box, when
// nothing can move it: held on every axis by its constraints, still for half a second, or
// fallen far below everything (Physics::sleepBelowY). A force, a torque, a velocity written
// by the game, a dynamic body pushing into it, or its constraints let go wake it.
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
    // Field "isKinematic"; set through setKinematic, which tells the physics: it keeps each
    // body's kind beside its list, so that a crowd's thousands of kinematic bodies are not
    // reached for in every step.
    bool isKinematic_ = false;

public:
    static constexpr const char* kTypeName = "RigidBody";

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Physics' own: whether and why it sleeps, and how many steps it has been still.
    std::uint8_t sleepState = 0;
    std::uint8_t stillSteps = 0;
    Vec3 velocity{};
    Vec3 angularVelocity{};     // degrees per second about world axes
    int constraints = 0;        // Freeze bits

    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);

    void addForce(Vec3 force);                       // world axes, newtons
    void addTorque(Vec3 torque);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint);
    void clearForces() { force_ = {}; torque_ = {}; }

    enum Sleep : std::uint8_t { Awake = 0, Resting = 1, Held = 2, Fallen = 3, SleepMask = 3, Grounded = 4 };
    bool isSleeping() const { return (sleepState & SleepMask) != Awake; }
    // Stops it where it is (velocities to zero) until something wakes it.
    void sleep(Sleep why = Resting);
    void wakeUp() { sleepState = Awake; stillSteps = 0; }
    Vec3 pendingForce() const { return force_; }
    Vec3 pendingTorque() const { return torque_; }

    void onCreated() override;
    void onDestroyed() override;

    static void registerFields(ComponentType& type);

    std::uint32_t physicsIndex = UINT32_MAX;

private:
    void noteForces();

    Vec3 force_{}, torque_{};
};

}  // namespace pf
