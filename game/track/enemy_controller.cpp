#include "game/track/enemy_controller.h"

#include <cmath>
#include <numbers>
#include <string>

#include "game/core/crowd_controller.h"
#include "game/core/scene_effects.h"
#include "platform/engine/engine.h"
#include "platform/math/quat.h"
#include "platform/physics/box_volume.h"
#include "platform/scene/world.h"

namespace game {

namespace {

// Soldiers face down the track, toward the queen who comes up it.
constexpr float kFacingTrackYaw = 180;
// More soldiers than the biggest crowd the game is built for is a slip of the designer's
// hand (an extra zero or three), not an army: making them all would stall the level's start.
constexpr int kMostSoldiers = 10000;

}  // namespace

void EnemyController::onStart() {
    listArmy.clear();
    playState(&object(), "queen_sit");
    raiseArmy();
}

pf::SceneObject* EnemyController::GetEnemy(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(listArmy.size())) return nullptr;
    return listArmy[static_cast<std::size_t>(idx)];
}

pf::Vec3 EnemyController::ringPoint(pf::Vec3 centre, float radius, int idx, int count) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(idx) / static_cast<float>(count);
    return {centre.x + radius * std::sin(a), centre.y, centre.z - radius * std::cos(a)};
}

void EnemyController::raiseArmy() {
    const int count = armySize();
    if (count <= 0) return;
    const float radius = ringRadius();
    const pf::Vec3 centre = object().position();
    const pf::Quat facing = pf::Quat::euler({0, kFacingTrackYaw, 0});
    listArmy.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        pf::SceneObject& soldier = world().instantiate(*prefabEnemy, ringPoint(centre, radius, i, count), facing);
        // Named after her, so that each soldier has a path of its own.
        soldier.setName(object().name() + " Soldier " + std::to_string(i));
        reachAcrossTrack(soldier);
        listArmy.push_back(&soldier);
    }
}

int EnemyController::armySize() const {
    if (nEnemy <= 0) return 0;
    const std::string army = object().path() + ": an army of " + std::to_string(nEnemy);
    if (!prefabEnemy) {
        engine().log.line(army + " needs prefabEnemy; she sits alone");
        return 0;
    }
    if (nEnemy <= kMostSoldiers) return nEnemy;
    engine().log.line(army + " is more than " + std::to_string(kMostSoldiers) + "; she raises " +
                      std::to_string(kMostSoldiers));
    return kMostSoldiers;
}

float EnemyController::ringRadius() const {
    if (std::isfinite(radiusQueen)) return radiusQueen;
    engine().log.line(object().path() + ": radiusQueen is not a finite number; her army stands at 5");
    return 5;
}

// A soldier's trigger spans the whole track at its own depth: wherever the queen walks, she
// meets every soldier once, so an army of n costs n followers.
void EnemyController::reachAcrossTrack(pf::SceneObject& soldier) const {
    auto* box = soldier.get<pf::BoxVolume>();
    if (!box || !box->isTrigger) return;
    const pf::Vec3 boxCentre = soldier.toWorld(box->center);
    const pf::Vec3 scale = soldier.worldScale();
    box->center = soldier.toLocal({0, boxCentre.y, boxCentre.z});
    box->size.x = 2 * CrowdController::kTrackHalfWidth / (scale.x != 0 ? std::fabs(scale.x) : 1.f);
}

}  // namespace game
