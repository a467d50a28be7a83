#pragma once
// The queen's closing turn: in half a second she turns from facing the track to facing the
// camera, (0, 0, 0) to (0, 180, 0) in world Euler angles, while her position is written from
// where the turn began to `endPos` on every pass, so nothing else can move her meanwhile.
// The test comes before the increment, so the last pass always lands exactly on the end.
#include "platform/math/vec.h"
#include "platform/scene/scene_object.h"

namespace game {

struct HalfTurn {
    static constexpr float kDuration = 0.5f;

    float timeMoveMe = 0;
    pf::Vec3 startPos, endPos;
    pf::Vec3 startEuler{0, 0, 0};
    pf::Vec3 endEuler{0, 180, 0};

    static HalfTurn from(const pf::SceneObject& queen, pf::Vec3 walk = {}) {
        HalfTurn turn;
        turn.startPos = queen.position();
        turn.endPos = turn.startPos + walk;
        return turn;
    }

    bool morePasses() const { return timeMoveMe < kDuration; }

    // One pass of `frameTime` seconds; returns the share of the turn done, 0 to 1.
    float pass(pf::SceneObject& queen, float frameTime) {
        timeMoveMe += frameTime;
        const float u = pf::clamp01(2 * timeMoveMe);  // 1 at kDuration
        queen.setPosition(startPos + (endPos - startPos) * u);
        queen.setEuler(startEuler + (endEuler - startEuler) * u);
        return u;
    }
};

}  // namespace game
