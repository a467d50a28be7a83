// The orders other rules give a member. Most only prepare a run; the per-frame step carries
// it out and does the arrival.
#include "game/core/crowd_controller.h"

#include <cmath>
#include <numbers>

#include "game/core/scene_effects.h"
#include "platform/engine/engine.h"
#include "platform/look/trail.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

// The point at `degree` on a ring of `radius` around `centre` (0° to the right, +90° behind).
pf::Vec3 ringPoint(pf::Vec3 centre, float degree, float radius) {
    float a = radians(degree);
    return {centre.x + std::cos(a) * radius, centre.y, centre.z - std::sin(a) * radius};
}

}  // namespace

// ---- orders ----

void CrowdController::MoveToBridge(pf::Vec3 bridgePos, float delay) {
    startRoutine(StartMoveBridge(delay, bridgePos));
}

void CrowdController::MoveToWall(pf::Vec3 wallPos, bool success) {
    wallSuccess = success;
    startRoutine(StartMoveWall(0, wallPos));
}

// A member handed to a saw stand has left the count: it must not stay on its slot, where
// the next follower is placed. It runs to its place around the stand and dies there.
void CrowdController::MoveToStandSaw(pf::Vec3 sawPos, float degree) {
    StartMoveToSaw(sawPos, degree);
}

void CrowdController::AttackArmy(pf::SceneObject* target, float /*delay*/) {
    startRoutine(StartMoveAttack(0, target));
}

void CrowdController::AttackQueen(pf::SceneObject* queen, float degree) {
    StartMoveAttackQueen(degree, queen);
}

void CrowdController::MoveToMergeQueen(pf::Vec3 target, pf::SceneObject* queen) {
    targetObject = queen;
    startRoutine(StartMoveToMergeQueen(target, engine().random.range(0.1f, 0.4f)));
}

void CrowdController::CreateTrail(pf::Vec3 position, float deltaZ, float delay) {
    startRoutine(StartMoveToTrail({position.x, position.y + 4, position.z - deltaZ - 3}, delay));
}

void CrowdController::TryMoveMeToTarget(pf::Vec3 target) { startRoutine(DoMoveFall(target)); }

void CrowdController::WinAnimation(float degree, float winRadius, const std::string& anim) {
    setChildActive(&object(), "ps_fightSmall", false);
    play("walk_sexy");
    state = 5;
    // Without an earlier charge there is no ring centre: the member celebrates where it is.
    pf::Vec3 centre = attackTarget ? attackTarget->position() : object().position();
    targetPos = attackTarget ? ringPoint(centre, degree, winRadius) : centre;
    startRunningPos = object().position();
    timeRunning = 0;
    targetDegree = degree;
    tipeAnim = pf::Name(anim);
    object().setEuler({0, degree + 90, 0});
}

void CrowdController::DoPyramid(pf::Vec3 pos, int row, bool isLast) {
    state = 2;
    object().setPosition(pos);
    pyramidRow = row;
    play(isLast ? "cheerlead_Walk" : "cheerlead_Pose");
}

// ---- the runs behind them ----

// Leaves the crowd group and sets out on a run from where the member stands now.
void CrowdController::beginRun(int runState, pf::Vec3 target) {
    detach();
    play("run");
    state = runState;
    targetPos = target;
    startRunningPos = object().position();
    timeRunning = 0;
}

pf::Routine CrowdController::StartMoveBridge(float delay, pf::Vec3 bridgePos) {
    co_await pf::seconds(delay);
    beginRun(1, bridgePos);
}

pf::Routine CrowdController::StartMoveWall(float delay, pf::Vec3 bridgePos) {
    co_await pf::seconds(delay);
    if (pf::SceneObject* trail = object().childNamed("Trail"))
        if (auto* effect = trail->get<pf::Trail>()) effect->setEmitting(true);
    int a = engine().random.range(-30, 31);
    int b = engine().random.range(-40, 41);
    beginRun(6, {bridgePos.x + a / 10.f, bridgePos.y + b / 10.f, bridgePos.z});
}

pf::Routine CrowdController::StartMoveAttack(float delay, pf::SceneObject* target) {
    co_await pf::seconds(delay);
    attackTarget = target;
    pf::Vec3 at = target ? target->position() : object().position();
    beginRun(3, {at.x, at.y, at.z - 1});
    co_await pf::seconds(0.2f);
    playOn(target, "fight1");
}

pf::Routine CrowdController::StartMoveToMergeQueen(pf::Vec3 target, float delay) {
    co_await pf::seconds(delay);
    beginRun(8, target);
}

pf::Routine CrowdController::StartMoveToTrail(pf::Vec3 target, float delay) {
    co_await pf::seconds(delay);
    beginRun(10, target);
}

// At once, not after a wait: a follower placed in the same frame may take the freed slot.
void CrowdController::StartMoveToSaw(pf::Vec3 sawPos, float degree) {
    targetDegree = degree;
    beginRun(12, ringPoint(sawPos, degree, kSawRingRadius));
}

void CrowdController::StartMoveAttackQueen(float degree, pf::SceneObject* target) {
    pf::Vec3 centre = target ? target->position() : object().position();
    beginRun(4, ringPoint(centre, degree, 1));
    targetDegree = degree;
    attackTarget = target;
}

pf::Routine CrowdController::DoMoveFall(pf::Vec3 target) {
    co_await pf::seconds(std::fabs(target.z - object().position().z) / 10.f);
    play("fall_crowd");
    detach();
    auto* body = object().get<pf::RigidBody>();
    if (body) body->setKinematic(false);
    float dz = object().position().z - target.z;
    float up = static_cast<float>(engine().random.range(250, 500));
    if (body) body->addForce({20 * dz, up, -20 * dz});
    if (auto* box = object().get<pf::BoxVolume>()) box->setEnabled(false);
    state = 2;
}

}  // namespace game
