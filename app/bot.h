#pragma once
// Bots that play a level the way a player does: with one finger on the screen, pressing,
// dragging sideways and tapping at pixel positions, fed to the game through the same input
// queue as a real pointer. A bot looks at the scene as the last frame left it, the way a
// player looks at the screen; it never writes to the game.
//
//   idle     the first tap, then nothing
//   random   seeded random drags, and a tap at a random moment when the strength bar waits
//   skilled  steers for the better gate and around glass, saws and holes, feeds bridges,
//            takes swings and jumps, and taps the strength bar near its best
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace pf {
class Engine;
class SceneObject;
}  // namespace pf

namespace game {
class QueenHandler;
}

namespace app {

class Bot {
public:
    virtual ~Bot() = default;
    // Called before each frame with the run time that frame starts at; appends the pointer
    // events the finger makes in it.
    virtual void beforeFrame(const pf::Engine& engine, double seconds, std::vector<pf::PointerEvent>& out) = 0;
};

// The bot names `makeBot` knows, in the order a report lists them.
const std::vector<std::string>& botNames();
// Null for a name that is no bot.
std::unique_ptr<Bot> makeBot(const std::string& name, std::uint64_t seed);

// The run starts with a press here, as the shipped input scripts do.
constexpr double kFirstPressAt = 0.5;
constexpr float kFingerY = 1500;

// One finger: where it pressed, the queen's x then, and how pixels map onto the track
// (a third of the screen's width is the whole play area).
class Finger {
public:
    bool held() const { return held_; }
    void press(const pf::Engine& e, float px, std::vector<pf::PointerEvent>& out);
    void release(std::vector<pf::PointerEvent>& out);
    // Drags toward the pixel that puts the queen at world x `target`, at most `maxStep`
    // units of track this frame.
    void dragToward(const pf::Engine& e, float target, float maxStep, std::vector<pf::PointerEvent>& out);
    // The queen's x the finger now asks for.
    float askedX(const pf::Engine& e) const;

private:
    float unitsPerPixel(const pf::Engine& e) const;
    bool held_ = false;
    float pressX_ = 0, baseX_ = 0, atX_ = 0;
};

// The queen of the active scene, or none.
game::QueenHandler* queenOf(const pf::Engine& e);
// The strength bar's arrow tilt in degrees, -180 to 180 (0 straight up); false without a bar.
bool arrowTilt(const pf::Engine& e, float& degrees);

}  // namespace app
