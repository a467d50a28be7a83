#include "game/core/crowd_controller.h"

#include "game/meta/audio_manager.h"
#include "platform/anim/animation_player.h"
#include "platform/engine/engine.h"

namespace game {

namespace {

// One row per moving state: how long its run takes, how fast the blend factor grows, where
// the position is written, and what the member becomes when it arrives.
struct RunLaw {
    int state;
    float duration;
    float k;
    bool local;
    int nextState;
    float nextTime;
};

constexpr RunLaw kRunLaws[] = {
    {-2, 0.5f, 2, true, -1, 0},    {-1, 0.5f, 2, true, 0, 0.5f},
    {1, 0.5f, 2, false, 2, 0.5f},  {3, 0.5f, 2, false, 2, 0.5f},
    {4, 0.2f, 5, false, 2, 0.2f},  {5, 1, 1, false, 2, 1},
    {6, 0.5f, 2, false, 7, 0.5f},  {8, 0.2f, 5, false, 9, 0.5f},
    {10, 0.1f, 10, false, 11, 0.1f}, {12, 0.5f, 2, false, 2, 0.5f},
};

const RunLaw* runLawOf(int state) {
    for (const RunLaw& law : kRunLaws)
        if (law.state == state) return &law;
    return nullptr;
}

}  // namespace

void CrowdController::onStart() {
    animator = object().get<pf::AnimationPlayer>();
    audioManager = findAudioManager(world());
    // A member first enabled while the crowd funnels into a bridge has been given the
    // bridge's centre line already, just before this start: keep it.
    if (!bridgeIn) centerX = 0;
}

void CrowdController::onFrame() {
    if (changeWidth) UpdateWidth();  // the same test UpdateWidth starts with, without the call
    if (state == 0)
        stepFollow();
    else
        stepRun();
}

// ---- placement ----

void CrowdController::setBaseLocalPosition(pf::Vec3 startPosition, pf::Vec3 localPosition) {
    baseLocalPosition = localPosition;
    object().setLocalPosition(startPosition);
    state = -1;
    timeRunning = pf::nearlyEqual(startPosition, localPosition) ? 0.5f : 0.f;
    targetPos = baseLocalPosition;
    startRunningPos = object().localPosition();
}

void CrowdController::setBaseLocalPosition2(pf::Vec3 startPosition, pf::Vec3 localPosition,
                                            float minusTime) {
    state = -2;
    baseLocalPosition = localPosition;
    startPosSecond = startPosition;
    timeRunning = pf::nearlyEqual(startPosition, localPosition) ? 0.5f : minusTime;
    targetPos = baseLocalPosition;
    startRunningPos = object().localPosition();
}

// ---- the run law ----

void CrowdController::stepRun() {
    const RunLaw* law = runLawOf(state);
    if (!law) return;  // resting states have no per-frame work
    timeRunning += engine().time.frameTime;
    pf::Vec3 end = state == -2 ? startPosSecond : targetPos;
    bool arrived = timeRunning >= law->duration;
    if (arrived) {
        int from = state;
        state = law->nextState;
        timeRunning = law->nextTime;
        if (from == -2) startRunningPos = startPosSecond;
        arrive(from);
    }
    pf::Vec3 p = startRunningPos + (end - startRunningPos) * pf::clamp01(law->k * timeRunning);
    if (law->local)
        object().setLocalPosition(p);
    else
        object().setPosition(p);
    // A plank lies down behind the spot it ran to, after its turn.
    if (arrived && law->state == 1 && state == 2) object().moveOwn({0, 0, -2});
}

// ---- following ----

void CrowdController::stepFollow() {
    // A follower without a parent has been taken out of the crowd (a subtract gate parks it
    // far away, a reward box drops it): it keeps where it was put instead of snapping to a
    // slot that would now be read in world coordinates.
    pf::SceneObject& o = object();
    pf::SceneObject* parent = o.parent();
    if (!parent) return;
    // The slot's world position, as putting the follower on its slot and reading it back
    // gives, but without moving it there first: a follower that is clamped is then moved
    // once a frame, not twice, and one that stands on its slot not at all.
    const bool onSlot = pf::sameBits(o.localPosition(), baseLocalPosition);
    const pf::Vec3 p = onSlot ? o.position() : parent->toWorld(baseLocalPosition);
    float x = p.x;
    if (bridgeIn) {
        funnelCrowd = bridgeZStart > p.z ? (bridgeZStart - p.z) * 0.5f : 0.f;
        float right = centerX + widthSize + funnelCrowd;
        float left = centerX - widthSize - funnelCrowd;
        if (x > right)
            x = right;
        else if (x < left)
            x = left;
    } else if (x > widthSize) {
        x = widthSize;
    } else if (x < -widthSize) {
        x = -widthSize;
    }
    // Setting what is there would still count as a move (a box's bounds worked out again).
    if (x != p.x) {
        const pf::Vec3 local = parent->toLocal({x, p.y, p.z});
        if (!pf::sameBits(o.localPosition(), local)) o.setLocalPosition(local);
    } else if (!onSlot) {
        o.setLocalPosition(baseLocalPosition);
    }
}

// ---- helpers ----

void CrowdController::play(std::string_view animState) {
    if (animator) animator->play(animState);
}

void CrowdController::playOn(pf::SceneObject* obj, std::string_view animState) {
    if (auto* player = obj ? obj->get<pf::AnimationPlayer>() : nullptr) player->play(animState);
}

void CrowdController::detach() { object().setParent(nullptr, true); }

}  // namespace game
