#pragma once
// The seated enemy queen and her army: when she starts she sits down and her soldiers take
// their places on a ring around her, each one costing the crowd one follower like a lone enemy.
#include <vector>

#include "platform/scene/blueprint.h"
#include "platform/scene/component.h"

namespace pf {
class SceneObject;
}

namespace game {

class EnemyController : public pf::Component {
public:
    static constexpr const char* kTypeName = "EnemyController";

    int nEnemy = 0;                            // soldiers in her army (none below 1)
    const pf::Blueprint* prefabEnemy = nullptr; // the soldier's template
    float radiusQueen = 5;                     // the ring the soldiers stand on, around her
    // The soldiers, in ring order from the front, named "<her name> Soldier <index>".
    std::vector<pf::SceneObject*> listArmy;

    // Sits down and raises the army. Without a soldier template there is no army (said once
    // in the log); a negative size counts as none, and one past 10,000 raises 10,000 (said).
    void onStart() override;

    // The soldier `idx` of the army, or none when there is no such soldier.
    pf::SceneObject* GetEnemy(int idx) const;

    // Where soldier `idx` of `count` stands: on the ring, the first straight in front of her
    // (toward the oncoming crowd), the others spread evenly around.
    static pf::Vec3 ringPoint(pf::Vec3 centre, float radius, int idx, int count);

private:
    void raiseArmy();
    int armySize() const;      // what nEnemy asks for, within reason (said when cut)
    float ringRadius() const;  // radiusQueen, or 5 when it is no number
    void reachAcrossTrack(pf::SceneObject& soldier) const;
};

}  // namespace game
