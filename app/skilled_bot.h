#pragma once
// The skilled bot: reads the pieces ahead off the track (what each gate, wall and bridge
// shows, where the saws, enemies, glass and holes are) and, for the next group of pieces
// close enough together to be met in one lane, drags the queen into the lane that leaves
// the largest crowd alive, with diamonds as the tie-break. It keeps clear of what costs
// followers by a margin, rides swings hanging straight down, and taps the strength bar
// when its arrow is about to pass the upright.
#include <vector>

#include "app/bot.h"
#include "app/track_view.h"

namespace app {

class SkilledBot : public Bot {
public:
    void beforeFrame(const pf::Engine& engine, double seconds, std::vector<pf::PointerEvent>& out) override;

    // The lane the bot would take now for the pieces ahead of a queen at (x, z) with that
    // crowd; exposed for tests of its judgement.
    static float bestLane(const std::vector<Piece>& ahead, float queenX, float queenZ, float crowd);

private:
    struct Plan {
        float lane;
        float z0, z1;  // the group of pieces it is for
    };
    static Plan plan(const std::vector<Piece>& ahead, float queenX, float queenZ, float crowd);
    void look(const pf::Engine& e);
    void kick(const pf::Engine& e, double seconds, std::vector<pf::PointerEvent>& out);

    Finger finger_;
    std::vector<Piece> pieces_;  // gates, hazards, ... and the holes below
    std::vector<Piece> holes_;   // not crossed by a swing or jump; read once per scene
    std::string scene_;
    double lookedAt_ = -1;
    float lastTilt_ = 0;
    bool haveTilt_ = false, tapped_ = false;
    double kickSince_ = -1;
    Plan committed_{0, -1e9f, -1e9f};
};

}  // namespace app
