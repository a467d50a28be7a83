// Dynamic bodies: settle or sleep, integrate, then push out of the solid boxes they sank into.
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/rigid_body.h"

namespace pf {

namespace {

// Still enough to sleep: below these speeds for kStepsToSleep steps in a row.
constexpr float kSleepSpeed = 0.25f;   // units per second: one step of gravity is 0.2
constexpr float kSleepSpin = 4;        // degrees per second
constexpr std::uint8_t kStepsToSleep = 25;  // half a second of 0.02 s steps
// A body faster than this wakes a sleeper it runs into; slower, it only lies on it.
constexpr float kWakeSpeed = 0.5f;

float& axisOf(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

void freeze(Vec3& v, int constraints, int firstBit) {
    if (constraints & (firstBit << 0)) v.x = 0;
    if (constraints & (firstBit << 1)) v.y = 0;
    if (constraints & (firstBit << 2)) v.z = 0;
}

// The box's inertia about each axis; a body without a box of its own counts as a unit cube.
Vec3 inertiaOf(const RigidBody& body) {
    Vec3 s = Vec3::one();
    if (const auto* box = body.object().get<BoxVolume>()) s = scaleEach(box->size, body.object().worldScale());
    const float m = body.mass > 0 ? body.mass : 1.f;
    Vec3 i = Vec3{s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y} * (m / 12.f);
    // A flat or empty box would spin without limit: such axes count as a unit cube's.
    if (!(i.x > 1e-6f)) i.x = m / 6.f;
    if (!(i.y > 1e-6f)) i.y = m / 6.f;
    if (!(i.z > 1e-6f)) i.z = m / 6.f;
    return i;
}

void spin(RigidBody& b, float dt, float maxRate) {
    const Vec3 torque = b.pendingTorque();
    if (torque.x != 0 || torque.y != 0 || torque.z != 0) {
        const Vec3 inertia = inertiaOf(b);
        const Vec3 alpha{torque.x / inertia.x, torque.y / inertia.y, torque.z / inertia.z};
        b.angularVelocity += alpha * (toDegrees(1.f) * dt);
    }
    b.angularVelocity *= 1.f / (1.f + b.angularDrag * dt);
    freeze(b.angularVelocity, b.constraints, FreezeRotX);
    float rate = length(b.angularVelocity);
    if (rate <= 0) return;
    if (rate > maxRate) {
        b.angularVelocity *= maxRate / rate;
        rate = maxRate;
    }
    SceneObject& o = b.object();
    o.setRotation((Quat::axisAngle(b.angularVelocity / rate, rate * dt) * o.rotation()).normalized());
}

void move(RigidBody& b, Vec3 gravity, float dt) {
    const float invMass = b.mass > 0 ? 1.f / b.mass : 0.f;
    Vec3 v = b.velocity + b.pendingForce() * (invMass * dt);
    if (b.useGravity) v += gravity * dt;
    v *= 1.f / (1.f + b.drag * dt);
    freeze(v, b.constraints, FreezePosX);
    b.velocity = v;
    if (v.x != 0 || v.y != 0 || v.z != 0) b.object().moveWorld(v * dt);
}

// A body lying on another moving one: it sinks no further, and rubs along with it, losing
// its own slide and spin as one on the ground does (per step of contact).
void levelOut(RigidBody& b);

void restOn(RigidBody& upper, const RigidBody& lower) {
    constexpr float kSlideKept = 0.95f, kSpinKept = 0.89f;
    upper.velocity.y = lower.velocity.y;
    upper.velocity.x = lower.velocity.x + (upper.velocity.x - lower.velocity.x) * kSlideKept;
    upper.velocity.z = lower.velocity.z + (upper.velocity.z - lower.velocity.z) * kSlideKept;
    upper.angularVelocity *= kSpinKept;
    levelOut(upper);
}

// A box lying on something, turning slowly, settles onto its nearest face: the local axis
// nearest to the vertical is turned a share of the way towards it each step. A box tilted
// on a corner would otherwise rest by its wider bounds, hovering on its neighbours.
void levelOut(RigidBody& b) {
    constexpr float kShare = 0.2f, kSlowSpin = 90, kLevel = 0.9999f;
    if ((b.constraints & FreezeRotation) || lengthSquared(b.angularVelocity) > kSlowSpin * kSlowSpin) return;
    SceneObject& o = b.object();
    const Quat q = o.rotation();
    Vec3 best{};
    float bestDot = 0;
    for (Vec3 axis : {Vec3::right(), Vec3::up(), Vec3::forward()}) {
        const Vec3 w = q * axis;
        if (std::fabs(w.y) > std::fabs(bestDot)) bestDot = w.y, best = w;
    }
    if (bestDot < 0) best = best * -1.f;
    if (best.y >= kLevel) return;
    const Vec3 turnAxis = cross(best, Vec3::up());
    const float sine = length(turnAxis);
    if (sine <= 0) return;
    const float degrees = toDegrees(std::atan2(sine, best.y)) * kShare;
    o.setRotation((Quat::axisAngle(turnAxis / sine, degrees) * q).normalized());
}

bool isZero(Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// A sleeping body stays asleep until something could move it. Forces wake it as they come.
bool stillAsleep(RigidBody& b) {
    if (!b.isSleeping()) return false;
    const bool letGo = (b.sleepState & RigidBody::SleepMask) == RigidBody::Held && b.constraints != FreezeAll;
    if (letGo || !isZero(b.velocity) || !isZero(b.angularVelocity)) b.wakeUp();
    return b.isSleeping();
}

}  // namespace

void Physics::integrateBodies(float dt) {
    PhysicsState& s = *state_;
    for (std::size_t i = 0; i < s.bodies.size(); ++i) {
        // A kinematic body only drops its forces here: without any, a crowd's thousands of
        // kinematic bodies are passed over by their kinds, never reached for.
        if (s.bodyKinds[i] == BodyKinematic) continue;
        RigidBody* b = s.bodies[i];
        if (!b) continue;
        s.bodyKinds[i] &= ~BodyForced;
        if (!b->isKinematic() && !stillAsleep(*b) && b->live()) {
            settle(*b, dt);
            if (!b->isSleeping()) {
                move(*b, gravity, dt);
                spin(*b, dt, maxAngularSpeed);
            }
        }
        b->clearForces();
    }
}

// What the last step's contacts did to the body: friction where it lay on something, and
// sleep once nothing can move it any more.
void Physics::settle(RigidBody& b, float dt) {
    if (b.constraints == FreezeAll && isZero(b.pendingForce()) && isZero(b.pendingTorque())) {
        b.sleep(RigidBody::Held);
        return;
    }
    if (b.object().position().y < sleepBelowY) {
        b.sleep(RigidBody::Fallen);
        return;
    }
    if (b.sleepState & RigidBody::Grounded) {
        const float slide = 1.f / (1.f + groundFriction * dt);
        b.velocity.x *= slide;
        b.velocity.z *= slide;
        b.angularVelocity *= 1.f / (1.f + groundSpinFriction * dt);
        b.sleepState = RigidBody::Awake;
        levelOut(b);
    }
    const bool still = lengthSquared(b.velocity) < kSleepSpeed * kSleepSpeed &&
                       lengthSquared(b.angularVelocity) < kSleepSpin * kSleepSpin &&
                       isZero(b.pendingForce()) && isZero(b.pendingTorque());
    b.stillSteps = still ? static_cast<std::uint8_t>(b.stillSteps + 1) : 0;
    if (b.stillSteps >= kStepsToSleep) b.sleep(RigidBody::Resting);
}

void Physics::resolveCollisions() {
    PhysicsState& s = *state_;
    // From the ground up, so that a stack rests in one pass: each body finds the one it
    // lies on already stopped.
    auto lowest = [&s](const Collision& c) { return std::fmin(s.boxes[c.moving].lo.y, s.boxes[c.against].lo.y); };
    if (s.collisions.size() > 1)
        std::sort(s.collisions.begin(), s.collisions.end(),
                  [&lowest](const Collision& x, const Collision& y) { return lowest(x) < lowest(y); });
    for (const Collision& c : s.collisions) resolve(s.boxes[c.moving], s.boxes[c.against]);
}

// Out along the axis of least overlap that the body may move on; the velocity into the
// surface goes. Against another dynamic body side by side, each takes half the push and they
// share the momentum along that axis; one on top of another rests on it: the upper one takes
// the whole push and the lower one's vertical speed.
void Physics::resolve(BoxSlot& moving, BoxSlot& against) {
    const BoxVolume& boxA = *moving.box;
    const BoxVolume& boxB = *against.box;
    if (!layersMeet(boxA.layer, boxA.collidesWith, boxB.layer, boxB.collidesWith)) return;
    RigidBody& a = *moving.body;
    RigidBody* b = against.body && !against.body->isKinematic() ? against.body : nullptr;
    // Earlier pushes this step may have moved either box.
    moving.box->bounds(moving.lo, moving.hi);
    if (b) against.box->bounds(against.lo, against.hi);
    int axis = -1;
    float depth = 0;
    for (int i = 0; i < 3; ++i) {
        const float overlap = std::fmin(axisOf(moving.hi, i), axisOf(against.hi, i)) -
                              std::fmax(axisOf(moving.lo, i), axisOf(against.lo, i));
        if (overlap <= 0) return;
        if (a.constraints & (FreezePosX << i)) continue;
        if (axis < 0 || overlap < depth) axis = i, depth = overlap;
    }
    if (axis < 0) return;
    // A body held on this axis, or asleep, gives nothing: the other takes the whole push. A
    // sleeper struck (not merely lain on) wakes for the next step.
    if (b && b->isSleeping()) {
        const bool struck = lengthSquared(a.velocity) > kWakeSpeed * kWakeSpeed;
        if (struck && (b->sleepState & RigidBody::SleepMask) != RigidBody::Held) b->wakeUp();
        b = nullptr;
    }
    if (b && (b->constraints & (FreezePosX << axis))) b = nullptr;
    const float mid = axisOf(moving.lo, axis) + axisOf(moving.hi, axis);
    const float otherMid = axisOf(against.lo, axis) + axisOf(against.hi, axis);
    const float sign = mid < otherMid ? -1.f : 1.f;  // the way out of `against` for a
    const bool stacked = b && axis == 1;
    const float share = !b ? 1.f : (stacked ? (sign > 0 ? 1.f : 0.f) : 0.5f);
    Vec3 push{};
    axisOf(push, axis) = sign * depth;
    if (share > 0) a.object().moveWorld(push * share);
    if (axis == 1 && sign > 0 && !b) a.sleepState |= RigidBody::Grounded;
    float& va = axisOf(a.velocity, axis);
    if (!b) {
        if (va * sign < 0) va = 0;
        return;
    }
    if (share < 1) b->object().moveWorld(push * -(1 - share));
    float& vb = axisOf(b->velocity, axis);
    if ((va - vb) * sign >= 0) return;  // already parting
    if (stacked) {
        if (sign > 0) restOn(a, *b);
        else restOn(*b, a);
        return;
    }
    const float ma = a.mass > 0 ? a.mass : 1.f, mb = b->mass > 0 ? b->mass : 1.f;
    va = vb = (va * ma + vb * mb) / (ma + mb);
}

}  // namespace pf
