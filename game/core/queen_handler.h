#pragma once
// The queen: the leader the player steers, and the centre of every level. She owns the roster
// of followers and their ring formation, runs the main per-frame loop (spawning, camera,
// crowd group, count badge, fall test, crowd depth), reacts to every tagged trigger she
// touches, and holds the state of each encounter that the track and finale rules share.
//
// Her code is split by concern:
//   queen_handler.cpp            start and the per-frame loop
//   queen_roster.cpp             spawning, ring cursor, refresh / reset / jump of the crowd
//   queen_dispatch.cpp           the tag dispatch and the reactions of no obstacle of their own
//   queen_gates.cpp              the gate reaction and MultiplyMe
//   queen_walls.cpp              the wall reaction and DelegateTembok
//   queen_bridges.cpp            the bridge reactions, the feeding step and the red gate
//   queen_swing.cpp              boarding, swinging and leaving a swing
//   game/finale/queen_boss_merge.cpp, queen_boss_kick.cpp   the boss merge, tap and kick
//   game/finale/queen_pyramid.cpp            the pyramid finish
//   game/finale/queen_closing_sequences.cpp   the win and loss sequences
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/blueprint.h"
#include "platform/scene/component.h"

namespace pf {
class SceneObject;
class BoxVolume;
class Trail;
}  // namespace pf

namespace game {

class AudioManager;
class UIManager;
class BridgeController;
class CrowdController;
class ZMover;

class QueenHandler : public pf::Component {
public:
    static constexpr const char* kTypeName = "QueenHandler";

    // Game states.
    static constexpr int kRunning = 0, kAwaitingKick = 1, kKicking = 2, kSwinging = 3, kBoarding = 4;
    static constexpr int kPoolSize = 100;
    // Below this height the queen has fallen off the track.
    static constexpr float kFallLine = -0.5f;

    // ---- fields, in the order the level designers know them ----
    const pf::Blueprint* PrefabCrowd = nullptr;   // the crowd member template
    pf::SceneObject* CrowdGroup = nullptr;        // followers hang under it, on ring slots
    pf::SceneObject* EnemyQueen = nullptr;
    pf::SceneObject* psZoomKick = nullptr;
    int groupSize = 0;                            // followers in formation; the badge shows it
    std::vector<pf::SceneObject*> crowdPool;      // spares, taken from the end
    std::vector<pf::SceneObject*> listCrowd;      // in placement order; the last is the newest
    std::vector<pf::SceneObject*> listWinCrowd;
    bool bridgeIn = false;
    bool notFightYet = true;
    pf::SceneObject* psConfetti = nullptr;
    UIManager* uiManager = nullptr;
    float stepSudut = 360;                        // formation cursor: angle between slots,
    float radiusGroup = 0;                        //   radius of the ring being filled,
    float curSudut = 0;                           //   angle of the next free slot
    float timeDelayBridge = 0;
    int bridgeEncounteredSize = 0;
    int bridgeBuilt = 0;
    bool newBridge = true;
    float bridgeZPosition = 0;
    float bridgeXPosition = 0;
    bool bridgeMark = false;
    BridgeController* encounteredBridge = nullptr;
    AudioManager* audioManager = nullptr;
    bool isLose = false;                          // the fall loss has begun (fires once)
    pf::Trail* TrailParticle = nullptr;
    float upSize = 1.8f;
    float curDispSize = 1.8f;
    bool canUpSize = false;
    float lerpSizeTime = 0;
    pf::SceneObject* strengthBar = nullptr;
    int gameState = kRunning;
    pf::SceneObject* VCamGameplay = nullptr;
    pf::SceneObject* VCamKick = nullptr;
    pf::SceneObject* VCamWalkFinish = nullptr;
    pf::SceneObject* VCamQueenKicked = nullptr;
    pf::SceneObject* VCamWin = nullptr;
    pf::SceneObject* Crown = nullptr;
    pf::SceneObject* Throne = nullptr;
    pf::SceneObject* uiQueenCount = nullptr;      // the count badge "ui_base_count"
    pf::SceneObject* curSwing = nullptr;
    pf::SceneObject* psQueenCombine = nullptr;
    int targetSizeToCreate = 0;                   // spawn order: followers still to create,
    int countToMake = 0;                          //   followers per tick,
    float timerDelaySpawn = 0;                    //   seconds since the last tick
    int currentGroupSize = 0;                     // the size once pending followers exist
    static pf::SceneObject* activeBridge;         // the red gate of the bridge being built
    static int temporaryMinus;                    // planks laid while no red gate was known
    float tinggiPlatformEnding = 2.638215f;
    std::vector<pf::SceneObject*> listLamp;
    std::vector<int> minCrowdNeeded{1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10};
    int pyramidHeight = 0;
    int queenKickMult = 0;

    // ---- engine entry points ----
    void onStart() override;
    void onFrame() override;
    void onContactBegin(pf::BoxVolume& other) override;
    void onContactEnd(pf::BoxVolume& other) override;
    void onDestroyed() override;

    // ---- roster (queen_roster.cpp) ----
    void TrySpawnCrowd();
    void minusGroupSize();
    pf::Routine RefreshCrowd();
    pf::Routine ResetPosCrowd();
    pf::Routine AllCrowdJump();
    // Where the slot at cursor angle `degrees` on a ring of `radius` lies in the crowd group.
    static pf::Vec3 slotPosition(float degrees, float radius);
    // Moves the cursor on by one slot, opening the next ring when this one is full.
    void advanceRing();
    // A spare from the pool (last made first), else a new copy of the template.
    pf::SceneObject* takeSpareMember();
    // Puts a follower on the next ring slot and counts it.
    void placeMember(pf::SceneObject& member);
    // Removes and returns the newest follower of the formation (none when it is empty).
    pf::SceneObject* takeTailMember();
    void showCount();

    // ---- gates (queen_gates.cpp) ----
    void ReactToGate(pf::BoxVolume& other);
    pf::Routine MultiplyMe(int value, int tipeSymbol);

    // ---- reactions of the dispatch (queen_dispatch.cpp) ----
    void ReactToRewardBox(pf::BoxVolume& other);
    void ReactToJump(pf::BoxVolume& other);
    void ReactToLanding(pf::BoxVolume& other);
    void ReactToDiamond(pf::BoxVolume& other);
    void ReactToSingleEnemy(pf::BoxVolume& other);
    void ReactToSawStand(pf::BoxVolume& other);
    void ReactToNothing(pf::BoxVolume& other);

    // ---- the swing (queen_swing.cpp) ----
    // Boards the swing of this trigger (once: the trigger goes off); a queen already falling
    // below the track is not caught.
    void ReactToSwing(pf::BoxVolume& other);
    // Lets go and hops down, on a swing or not; met while falling into a gap, it does nothing.
    void ReactToExitSwing(pf::BoxVolume& other);
    void SwingStep();
    pf::Routine CreateHumanTrail();
    pf::Routine MoveParentToSwing();
    pf::Routine JumpQueen();
    void hangChain(pf::Vec3 queen, float queenXBefore);
    void holdRigForSwing(bool hold);
    bool fallingOffTrack() const;

    // ---- walls (queen_walls.cpp) ----
    void ReactToWall(pf::BoxVolume& other);
    pf::Routine DelegateTembok(pf::BoxVolume* other);

    // ---- bridges (queen_bridges.cpp) ----
    void ReactToBridgeIn(pf::BoxVolume& other);
    void ReactToBridgeInEnded(pf::BoxVolume& other);  // the approach's contact ends
    void ReactToBridgeMark(pf::BoxVolume& other);
    void ReactToBridge(pf::BoxVolume& other);
    void ReactToBridgeOut(pf::BoxVolume& other);
    void ReactToRedGateBridge(pf::BoxVolume& other);
    void BridgeFeedingStep();

    // ---- the boss merge (game/finale/queen_boss_merge.cpp) ----
    // The first "BossFight2" contact only: stop, merge the whole crowd, start growing.
    void ReactToBossFight2(pf::BoxVolume& other);
    // A merged follower arrived: +0.1 in target size, at most 5; the easing restarts.
    void DoUpSize();
    // While growing: ease towards 5 % past the target; 0.75 s after the last arrival, stop.
    void UpSizingStep();
    // The growth has settled: the true size, the bar's range, and the wait for the tap.
    void finishUpSize();
    pf::Routine StartParticleQueen();
    void reportMissingBossPieces();

    // ---- the kick (game/finale/queen_boss_kick.cpp) ----
    // Awaiting the tap: a press of this frame freezes the bar and starts the kick.
    void KickStateStep();
    pf::Routine StartKick(int power);
    void kickTheThrone(float power);
    float landingZ(bool gaveUp) const;

    // ---- the pyramid finish (game/finale/queen_pyramid.cpp) ----
    // Every "TriggerFinish" contact: the crowd stacked into rows, the queen lifted on top.
    void ReactToFinish(pf::BoxVolume& other);

    // ---- closing sequences (game/finale/queen_closing_sequences.cpp) ----
    pf::Routine ShowLoseAnimation();
    pf::Routine ShowLoseWallAnimation();
    pf::Routine ShowNewWinAnimation();
    pf::Routine ShowWinAnimationPart1();
    pf::Routine ShowWinAnimationPart2();
    pf::Routine ShowWinAnimation();
    pf::Routine TurnToTheCamera();  // both boss-win halves end with it

    // ---- start and per-frame parts (queen_handler.cpp) ----
    void findSceneObjects();
    void makePool();
    void NormalRunStep();
    void FollowWithCameraAndCrowd();
    void FallTest();
    void SinkCrowdGroup();

    // The rig: the queen's parent, which carries ZMover.
    pf::SceneObject* rig() const;
    ZMover* rigMover() const;  // the rig's forward motion, if there is a rig with one
    void playSound(int slot);
    static CrowdController* controllerOf(pf::SceneObject* member);
};

}  // namespace game
