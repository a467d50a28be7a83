#pragma once
// A level played to its end by a bot, through the real loop, with what a designer wants to
// know about the run: the result, how long it took in game time, the largest crowd, the
// diamonds picked up, the multiplier, where it was lost, and the crowd along the track.
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/input_script.h"
#include "app/track_view.h"

namespace app {

class Session;

// Feeds a bot's finger to a session frame by frame, and keeps what it did as an input script.
class BotDriver {
public:
    BotDriver(Bot& bot, double frameTime) : bot_(bot), frameTime_(frameTime) {}
    // Before Session::step: the bot looks at the last frame and its events are queued.
    void beforeFrame(Session& session);
    const std::vector<ScriptEvent>& played() const { return played_; }

private:
    Bot& bot_;
    double frameTime_;
    std::vector<ScriptEvent> played_;
    std::vector<pf::PointerEvent> events_;
};

struct TracePoint {
    float z;        // the queen's
    int crowd;      // followers in formation
    float seconds;  // game time
};

// What the queen was doing when the run was lost, and where.
struct Loss {
    std::string how;    // "fell", "held by a wall"
    float z = 0;
    std::string piece;  // the piece met last before it, by its path in the scene
};

struct BotRun {
    std::string scene, bot;
    std::uint64_t seed = 1;
    std::string result = "none";
    double seconds = 0;  // game time until the result was decided (or the run gave up)
    int maxCrowd = 0;
    int diamonds = 0;    // picked up on the level
    int multiplier = 0;
    Loss loss;           // empty unless lost
    std::vector<TracePoint> trace;
};

struct BotPlayOptions {
    double frameTime = 1.0 / 60;
    double giveUpAfter = 180;  // game seconds without a result
    double traceEvery = 0.1;   // game seconds between trace points
};

// Plays `scene` from its start with a fresh in-memory session and the shared statics set
// back to their launch values. Throws SessionError on a scene that cannot be loaded.
BotRun playWithBot(const std::string& scene, const std::string& bot, std::uint64_t seed,
                   const BotPlayOptions& options = {});

// The game's statics as a fresh launch has them (the balance plays many levels in one process).
void resetGameStatics();

// A piece as the run met it, kept from the level's first frame (a broken window is gone
// by the time the loss is told).
struct Landmark {
    PieceKind kind;
    float z0;
    std::string name;
};
std::vector<Landmark> landmarksOf(const pf::World& world);

// Describes a loss of the run as it stands: how, where, and the piece met last.
Loss lossOf(pf::Engine& e, const std::vector<Landmark>& landmarks);

}  // namespace app
