// The pyramid finish: at the finish line the whole crowd is stacked at once into rows standing
// one platform step apart, the queen is lifted on top, and the rig carries the pyramid on at
// speed 40 up the stepped platforms, where the reward boxes let the rows off one by one.
#include <algorithm>

#include "game/core/character_mover.h"
#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/core/scene_effects.h"
#include "game/core/z_mover.h"
#include "game/finale/pyramid_plan.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

constexpr float kPyramidRadius = 0.5f;
constexpr float kPyramidSpeed = 40;
constexpr float kCentreX = -1;
constexpr float kSpacing = 2;        // between neighbours in a row
constexpr int kFootRank = 10;        // followers per rank at the foot of an over-full pyramid
constexpr float kFootRankDepth = 2;  // ranks stand this far behind each other

// The rig is a falling body; while it carries the pyramid it holds the height it was lifted to.
void holdAtHeight(pf::SceneObject& rig, pf::Vec3 at) {
    rig.setPosition(at);
    if (auto* body = rig.get<pf::RigidBody>()) {
        body->useGravity = false;
        body->velocity = {};
    }
}

}  // namespace

void QueenHandler::ReactToFinish(pf::BoxVolume&) {
    radiusGroup = kPyramidRadius;
    const PyramidPlan plan = PyramidPlan::of(minCrowdNeeded, groupSize);
    if (plan.fullRows == 0) return;
    pf::SceneObject* carrier = rig();
    if (!carrier) return;

    const float zQ = object().position().z;
    const pf::Vec3 rigAt = carrier->position();
    setActive(psQueenCombine, true);
    for (pf::SceneObject* lamp : listLamp) setActive(lamp, true);
    const auto stepHeight = [this](int step) { return static_cast<float>(step) * tinggiPlatformEnding; };
    holdAtHeight(*carrier, {rigAt.x, stepHeight(plan.queenStep), rigAt.z});
    if (CrowdGroup) CrowdGroup->setParent(nullptr, true);

    std::size_t f = 0;
    const auto place = [&](pf::Vec3 pos, int row, bool isLast) {
        if (f >= listCrowd.size()) return;
        pf::SceneObject* member = listCrowd[f++];
        if (CrowdController* follower = controllerOf(member)) follower->DoPyramid(pos, row, isLast);
        member->setParent(carrier, true);
    };
    for (const PyramidRow& row : plan.rows) {
        for (int i = 0; i < row.count; ++i)
            place({static_cast<float>(-row.count) + kSpacing * static_cast<float>(i), stepHeight(row.step), zQ},
                  row.pyramidRow, row.isLast);
    }
    if (ZMover* mover = carrier->get<ZMover>()) mover->speedZ = kPyramidSpeed;
    for (int i = 0; i < plan.atTheFoot; ++i) {
        const int inRank = std::min(kFootRank, plan.atTheFoot - i / kFootRank * kFootRank);
        const float x = kCentreX + kSpacing * (static_cast<float>(i % kFootRank) - (static_cast<float>(inRank) - 1) / 2);
        place({x, 0, zQ - kFootRankDepth * static_cast<float>(i / kFootRank + 1)}, plan.height, true);
    }
    pyramidHeight = plan.height;

    object().setPosition({kCentreX, stepHeight(plan.queenStep), object().position().z});
    playState(&object(), "queen_pose");
    if (auto* body = object().get<pf::RigidBody>()) body->useGravity = false;
    if (auto* steering = object().get<CharacterMover>()) steering->setEnabled(false);
    setActive(VCamGameplay, false);
}

}  // namespace game
