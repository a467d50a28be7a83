#pragma once
// One follower of the queen: its own state machine. While it belongs to the formation it
// holds its slot under the crowd group and keeps inside the track (or a bridge funnel); an
// order takes it out of the group for one straight run that ends in a pose.
//
// States (`state`):
//   -2 regrouping (to the gathering point)   -1 taking its slot      0 following
//    1 running to a bridge plank spot          2 settled
//    3 charging an enemy                       4 charging a queen
//    5 walking to the win ring                 6 running at a wall    7 thrown
//    8 merging into the queen                  9 merged (inactive)
//   10 running to the swing trail             11 in the trail
//   12 running to a saw stand (ends by dying there, then settled)
#include <string>
#include <string_view>

#include "platform/math/vec.h"
#include "platform/scene/child_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/name_field.h"

namespace pf {
class AnimationPlayer;
class BoxVolume;
class SceneObject;
}  // namespace pf

namespace game {

class AudioManager;

class CrowdController : public pf::Component {
public:
    static constexpr const char* kTypeName = "CrowdController";

    // The track's half width for a following member: half of the steering area (17.52).
    static constexpr float kTrackHalfWidth = 8.76f;
    // The half width of the column that enters a bridge.
    static constexpr float kBridgeHalfWidth = 1.5f;

    // ---- state (public so that the rules that give orders and the tests can read it) ----
    // Grouped by size rather than by meaning, so that the thousands of followers of a big
    // crowd carry no padding (the flags first: they fill the base's tail padding). What a
    // follower in formation reads every frame comes first, in the component's first 64 bytes:
    // a crowd of ten thousand does not stay in the cache from one frame to the next.
    bool changeWidth = false;
    bool bridgeIn = false;
    bool wallSuccess = false;
    int state = 0;
    float widthSize = kTrackHalfWidth;
    float centerX = 0;
    float bridgeZStart = 0;
    float funnelCrowd = 0;
    pf::Vec3 baseLocalPosition{};  // the formation slot, local to the crowd group
    float timeRunning = 0;
    pf::AnimationPlayer* animator = nullptr;  // the member's own, taken at start
    pf::SceneObject* attackTarget = nullptr;  // enemy or queen charged; centre of the win ring
    AudioManager* audioManager = nullptr;     // found at start on the object "AudioManager"
    pf::SceneObject* targetObject = nullptr;  // the queen this member merges into
    pf::ChildRef ps_crowdCombine;  // merge effect, a child in the template: made when first used
    pf::Vec3 targetPos{};          // local in state -1, world in the running states
    pf::Vec3 startRunningPos{};    // local in states -2 and -1, world in the others
    pf::Vec3 startPosSecond{};
    int pyramidRow = 0;
    float targetWidth = 0;
    float timeChangeWidth = 0;
    float startWidth = 0;
    float targetDegree = 0;
    pf::Name tipeAnim;

    // ---- engine entry points ----
    void onStart() override;
    void onFrame() override;
    void onContactBegin(pf::BoxVolume& other) override;

    // ---- placement and width (called by the roster and the bridge rules) ----
    void setBaseLocalPosition(pf::Vec3 startPosition, pf::Vec3 localPosition);
    void setBaseLocalPosition2(pf::Vec3 startPosition, pf::Vec3 localPosition, float minusTime);
    void UpdateWidth();
    void TriggerShrinkWidth(float bridgeX, float bridgeZ, float timeChangeStart);
    void ExpandWidth();

    // ---- orders ----
    void MoveToBridge(pf::Vec3 bridgePos, float delay);
    void MoveToWall(pf::Vec3 wallPos, bool success);
    void MoveToStandSaw(pf::Vec3 sawPos, float degree);
    void AttackArmy(pf::SceneObject* target, float delay);
    void AttackQueen(pf::SceneObject* queen, float degree);
    void MoveToMergeQueen(pf::Vec3 target, pf::SceneObject* targetObject);
    void CreateTrail(pf::Vec3 position, float deltaZ, float delay);
    void TryMoveMeToTarget(pf::Vec3 targetPos);
    void WinAnimation(float degree, float winRadius, const std::string& tipeAnim);
    void DoPyramid(pf::Vec3 pos, int pyramidRow, bool isLast);

    // The radius of the ring on which saw stand victims stand around the stand.
    static constexpr float kSawRingRadius = 1.5f;

private:
    // ---- per-frame work ----
    void stepRun();
    void stepFollow();
    void arrive(int fromState);
    void writeRunPosition();

    // ---- arrivals ----
    void arrivePlank();
    void arriveFight();
    void arriveQueenCharge();
    void arriveWinRing();
    void arriveWall();
    void arriveMerge();
    void arriveTrail();
    void arriveSaw();
    void countDownRedGate();

    // ---- width ----
    void ShrinkWidth(float timeChangeStart);
    void endBridgeFunnel();

    // ---- orders' routines ----
    pf::Routine StartMoveBridge(float delay, pf::Vec3 bridgePos);
    pf::Routine StartMoveWall(float delay, pf::Vec3 bridgePos);
    pf::Routine StartMoveAttack(float delay, pf::SceneObject* target);
    pf::Routine StartMoveToMergeQueen(pf::Vec3 target, float delay);
    pf::Routine StartMoveToTrail(pf::Vec3 targetPos, float delay);
    void StartMoveToSaw(pf::Vec3 sawPos, float degree);
    void StartMoveAttackQueen(float degree, pf::SceneObject* target);
    pf::Routine DoMoveFall(pf::Vec3 targetPos);
    pf::Routine ChangeToDead(pf::SceneObject* toChange, float delay, bool isPlayer);
    pf::Routine MoveBridgeGate(pf::SceneObject* bridgeGate, pf::Vec3 targetPos);
    void beginRun(int runState, pf::Vec3 target);

    // ---- reactions ----
    void onRewardBox(pf::SceneObject& box);
    void onDiamond(pf::SceneObject& diamond);
    void onRedGate(pf::SceneObject& redGate);

    // ---- helpers ----
    void play(std::string_view animState);
    static void playOn(pf::SceneObject* obj, std::string_view animState);
    void detach();
};

}  // namespace game
