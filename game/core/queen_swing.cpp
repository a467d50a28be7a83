// The queen's side of a swing: she boards at the swing's trigger with her crowd lined up
// behind her as a chain, swings on a rope from a fixed pivot while the rig carries her on,
// and at the exit lets go, hops down to the track and the crowd re-forms around her.
#include <cmath>
#include <cstdint>

#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/core/scene_effects.h"
#include "game/core/z_mover.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

constexpr float kRope = 18.01797f;            // rope length, and the pivot's height
constexpr float kPivotX = 0;                  // every swing hangs from the track's middle
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

constexpr float kBoardSeconds = 0.2f;         // the rig's slide onto the swing
constexpr float kSwingSpeedZ = 20;            // the rig's speed once she swings
constexpr float kTrailGap = 2;                // z between neighbours as the chain forms
constexpr float kTrailSeconds = 1;

constexpr float kChainAbove = 4;              // the first follower hangs this far above her,
constexpr float kChainShiftDivisor = -5;      //   moved toward the middle by a fifth of her x,
constexpr float kChainYaw = 180;              //   facing back along the chain
constexpr float kChainEase = 0.5f;            // each next follower: halfway to the one before
constexpr float kChainLeanPerX = -30;         // degrees of yaw per unit of sideways lag

constexpr float kHopSeconds = 1;
constexpr float kHopHeight = 2.5f;
// Frame times add up in single precision: sixty frames of 1/60 s leave a few ten-millionths
// of the second, and without this slack the hop and the slide would end one frame late.
constexpr float kTimeSlack = 1e-4f;

// A rig dropping faster than this is falling, not resting on the track.
constexpr float kFallingSpeed = -1;

// The blends of the rules: the factor is limited to 0..1.
float blend(float a, float b, float f) { return a + (b - a) * pf::clamp01(f); }
pf::Vec3 blend(pf::Vec3 a, pf::Vec3 b, float f) { return a + (b - a) * pf::clamp01(f); }

// The time a timed step of the swing counts for this frame. The frame in which it began is
// not one of its frames: a routine started from a contact resumes at that frame's end too,
// and counting the frame twice would cut the slide and the hop one frame short.
float frameTimeAfter(const pf::Engine& engine, std::uint64_t startFrame) {
    return engine.time.frameCount == startFrame ? 0.f : engine.time.frameTime;
}

void holdGravity(pf::SceneObject* obj, bool on) {
    if (!obj) return;
    if (auto* body = obj->get<pf::RigidBody>()) body->useGravity = on;
}

}  // namespace

// ---- boarding ----

void QueenHandler::ReactToSwing(pf::BoxVolume& other) {
    // A queen already lost to a fall is not caught by a swing she drops past.
    if (isLose || object().position().y < kFallLine) return;
    holdGravity(&object(), false);
    holdRigForSwing(true);
    gameState = kBoarding;
    if (ZMover* mover = rigMover()) mover->speedZ = 0;
    curSwing = &other.object();
    startRoutine(CreateHumanTrail());
    startRoutine(MoveParentToSwing());
    other.setEnabled(false);
}

// The rig carries the queen and the crowd and falls where the track has a gap: on the swing
// it must hang with her, so its own body stops falling too (and drops whatever speed it had
// gathered), and gets its gravity back when she lets go.
void QueenHandler::holdRigForSwing(bool hold) {
    pf::SceneObject* r = rig();
    auto* body = r ? r->get<pf::RigidBody>() : nullptr;
    if (!body || body->isKinematic()) return;
    body->useGravity = !hold;
    if (hold) body->velocity = {body->velocity.x, 0, body->velocity.z};
}

pf::Routine QueenHandler::CreateHumanTrail() {
    int i = 0;
    for (pf::SceneObject* member : listCrowd) {
        if (CrowdController* controller = controllerOf(member))
            controller->CreateTrail(object().position(), kTrailGap * static_cast<float>(i), 0);
        ++i;
    }
    co_await pf::seconds(kTrailSeconds);
}

pf::Routine QueenHandler::MoveParentToSwing() {
    const std::uint64_t startFrame = engine().time.frameCount;
    float dTime = 0;
    const float zPos = rig() ? rig()->position().z : 0;
    const float targetZ = curSwing ? curSwing->position().z : zPos;
    while (gameState == kBoarding) {
        dTime += frameTimeAfter(engine(), startFrame);
        if (dTime + kTimeSlack >= kBoardSeconds) gameState = kSwinging;
        if (pf::SceneObject* r = rig()) {
            const pf::Vec3 at = r->position();
            r->setPosition({at.x, at.y, blend(zPos, targetZ, dTime / kBoardSeconds)});
        }
        co_await pf::endOfFrame();
    }
    // An exit met while still sliding on has already put her back on her feet.
    if (gameState == kSwinging) {
        playState(&object(), "queen_swingSit");
        if (uiQueenCount) uiQueenCount->setActive(false);
    }
    if (ZMover* mover = rigMover()) mover->speedZ = kSwingSpeedZ;
}

// ---- swinging ----

void QueenHandler::SwingStep() {
    if (!curSwing) return;
    const pf::Vec3 queen = object().position();
    const pf::Vec3 swing = curSwing->position();
    curSwing->setPosition({swing.x, swing.y, queen.z});

    const float theta = std::atan2(kRope - queen.y, queen.x - kPivotX) * kDegreesPerRadian;
    const pf::Vec3 tilt{0, 0, 90 - theta};
    object().setLocalEuler(tilt);
    const float rad = theta * kRadiansPerDegree;
    object().setPosition({kPivotX + kRope * std::cos(rad), kRope - kRope * std::sin(rad), queen.z});
    curSwing->setLocalEuler(tilt);
    if (listCrowd.empty()) return;

    hangChain(object().position(), queen.x);
}

// The first follower hangs just above her; each next one eases halfway toward the one
// before it, so the chain trails and swings after her.
void QueenHandler::hangChain(pf::Vec3 queen, float queenXBefore) {
    pf::SceneObject* first = listCrowd.front();
    pf::Vec3 p = blend(first->position(), pf::Vec3{queen.x, queen.y + kChainAbove, queen.z}, 1);
    p.x += queenXBefore / kChainShiftDivisor;  // a division, as tuned: -0.2f is not a fifth
    first->setPosition(p);
    first->setLocalEuler({0, kChainYaw, 0});

    pf::Vec3 ahead = p;
    for (std::size_t k = 1; k < listCrowd.size(); ++k) {
        pf::SceneObject* member = listCrowd[k];
        const pf::Vec3 m = member->position();
        const pf::Vec3 next = m + (ahead - m) * kChainEase;
        member->setPosition(next);
        member->setLocalEuler({0, kChainYaw + (next.x - ahead.x) * kChainLeanPerX, 0});
        ahead = next;
    }
}

// ---- leaving ----

void QueenHandler::ReactToExitSwing(pf::BoxVolume&) {
    // Met while dropping into a gap (she missed the swing, or never reached it): a hop
    // would hold her up in mid-air while the rig falls away under her. The fall goes on and
    // the fall test ends the level.
    if (gameState != kSwinging && gameState != kBoarding && fallingOffTrack()) return;
    holdGravity(&object(), true);
    holdRigForSwing(false);
    playState(&object(), "walk_sexy");
    engine().log.line("Exit Swing");
    const pf::Vec3 before = object().position();
    object().setLocalEuler({0, 0, 0});
    object().setPosition(before);
    startRoutine(JumpQueen());
    curSwing = nullptr;
    gameState = kRunning;
    startRoutine(RefreshCrowd());
}

bool QueenHandler::fallingOffTrack() const {
    if (isLose || object().position().y < kFallLine) return true;
    pf::SceneObject* r = rig();
    auto* body = r ? r->get<pf::RigidBody>() : nullptr;
    return body && !body->isKinematic() && body->useGravity && body->velocity.y < kFallingSpeed;
}

pf::Routine QueenHandler::JumpQueen() {
    float time = kHopSeconds;
    const pf::Vec3 startPos = object().position();
    const float yJump = startPos.y + kHopHeight;
    const float half = kHopSeconds / 2;
    const std::uint64_t startFrame = engine().time.frameCount;
    for (;;) {
        time -= frameTimeAfter(engine(), startFrame);
        if (time <= kTimeSlack) break;  // landed: always at height 0, this very frame
        const float height = time > half ? blend(startPos.y, yJump, (kHopSeconds - time) * 2)
                                         : blend(yJump, 0, (half - time) * 2);
        const pf::Vec3 at = object().position();
        object().setPosition({at.x, height, at.z});
        co_await pf::endOfFrame();
    }
    const pf::Vec3 at = object().position();
    object().setPosition({at.x, 0, at.z});
    if (uiQueenCount) uiQueenCount->setActive(true);
}

}  // namespace game
