/*
 * Turns what a bot wants into pointer events at screen pixels. Once a frame a bot looks at the
 * engine and tells its Finger to press, drag or release, and the Finger appends the events to the
 * caller's list. A press fixes the pixel and the queen's x from which later drags are worked out,
 * so it has to come before them. The helpers at the end find the queen and read the strength bar's
 * arrow from the scene.
 */
#include "app/bot.h"

#include <algorithm>
#include <cmath>

#include "app/skilled_bot.h"
#include "app/track_view.h"
#include "game/core/queen_handler.h"
#include "platform/engine/engine.h"
#include "platform/random/random.h"

namespace app {

namespace {

// Positions run from minus half to plus half of this width, with the middle of the track at x 0.
constexpr float kPlayAreaWidth = 2 * kTrackHalfWidth;

// The first tap starts the run; nothing else ever happens.
class IdleBot : public Bot {
public:
    void beforeFrame(const pf::Engine& e, double seconds, std::vector<pf::PointerEvent>& out) override {
        if (done_ || seconds < kFirstPressAt) return;
        // Press and release fall in separate calls, so the game sees the finger down for a frame
        // before it lifts.
        if (!finger_.held()) return finger_.press(e, float(e.input.screenWidth()) / 2, out);
        finger_.release(out);
        done_ = true;
    }

private:
    Finger finger_;
    bool done_ = false;
};

// Holds the finger down and drags it now and then to a random spot over the play area (a
// third of the screen's width either way of the press); when the strength bar waits, lifts
// it and taps at a random moment.
class RandomBot : public Bot {
public:
    explicit RandomBot(std::uint64_t seed) : random_(seed) {}

    void beforeFrame(const pf::Engine& e, double seconds, std::vector<pf::PointerEvent>& out) override {
        if (seconds < kFirstPressAt) return;
        const game::QueenHandler* queen = queenOf(e);
        // Once the strength bar waits, drags stop and kick alone moves the finger.
        if (queen && queen->gameState == game::QueenHandler::kAwaitingKick) return kick(e, seconds, out);
        if (!finger_.held() && !kicked_) {
            finger_.press(e, float(e.input.screenWidth()) / 2, out);
            nextDrag_ = seconds + random_.range(kMinPause, kMaxPause);
        } else if (finger_.held() && seconds >= nextDrag_) {
            // The step limit is the whole width, so a single move event covers the distance,
            // however far.
            finger_.dragToward(e, random_.range(-kPlayAreaWidth / 2, kPlayAreaWidth / 2), kPlayAreaWidth, out);
            nextDrag_ = seconds + random_.range(kMinPause, kMaxPause);
        }
    }

private:
    static constexpr float kMinPause = 0.3f, kMaxPause = 1.6f;  // seconds between drags
    static constexpr float kMaxKickWait = 2.f;

    // With the bar first seen at 30.0 s and a wait of 1.2 s drawn, the finger lifts at once and
    // presses in the first frame from 31.2 s on. If the bar still waits in the next frame, the
    // held finger is released, and kicked_ prevents a second tap.
    void kick(const pf::Engine& e, double seconds, std::vector<pf::PointerEvent>& out) {
        if (finger_.held()) {
            finger_.release(out);
            tapAt_ = seconds + random_.range(0.1f, kMaxKickWait);
        } else if (!kicked_ && seconds >= tapAt_) {
            finger_.press(e, float(e.input.screenWidth()) / 2, out);
            kicked_ = true;
        }
    }

    // Pauses, targets and the kick share this one sequence, so an added or reordered draw changes
    // the rest of the run for the same seed.
    pf::Random random_;
    Finger finger_;
    double nextDrag_ = 0, tapAt_ = 0;
    bool kicked_ = false;
};

// Finds the field by name at run time. A missing component, a missing field or one that is not an
// object reference gives null, so callers must check.
const pf::SceneObject* objectField(const pf::SceneObject& o, std::string_view type, const char* field) {
    pf::Component* c = componentNamed(o, type);
    const pf::FieldInfo* f = c ? c->type().field(field) : nullptr;
    if (!f || f->kind != pf::FieldKind::ObjectRef) return nullptr;
    return pf::objectIn(*f, *c);
}

}  // namespace

const std::vector<std::string>& botNames() {
    static const std::vector<std::string> names{"idle", "skilled", "random"};
    return names;
}

// Only the random bot uses the seed. The names must agree with botNames.
std::unique_ptr<Bot> makeBot(const std::string& name, std::uint64_t seed) {
    if (name == "idle") return std::make_unique<IdleBot>();
    if (name == "random") return std::make_unique<RandomBot>(seed);
    if (name == "skilled") return std::make_unique<SkilledBot>();
    return nullptr;
}

game::QueenHandler* queenOf(const pf::Engine& e) {
    pf::SceneObject* queen = e.world.findByTag("Queen");
    return queen ? queen->get<game::QueenHandler>() : nullptr;
}

bool arrowTilt(const pf::Engine& e, float& degrees) {
    const game::QueenHandler* queen = queenOf(e);
    if (!queen || !queen->strengthBar) return false;
    const pf::SceneObject* arrow = objectField(*queen->strengthBar, "StrBarController", "arrow");
    if (!arrow) return false;
    degrees = arrow->localEuler().z;
    // Brings angles above 180 to the negative side: 350 becomes -10.
    if (degrees > 180) degrees -= 360;
    return true;
}

float Finger::unitsPerPixel(const pf::Engine& e) const {
    // Kept at 1 or more, so a screen under 3 pixels wide does not lead to a division by zero.
    const int third = std::max(1, e.input.screenWidth() / 3);
    return kPlayAreaWidth / float(third);
}

void Finger::press(const pf::Engine& e, float px, std::vector<pf::PointerEvent>& out) {
    const game::QueenHandler* queen = queenOf(e);
    held_ = true;
    pressX_ = atX_ = px;
    // Taking the queen's current x as the base means that a press alone asks for no movement.
    baseX_ = queen ? queen->object().position().x : 0;
    out.push_back({pf::PointerEvent::Kind::Down, {px, kFingerY}});
}

void Finger::release(std::vector<pf::PointerEvent>& out) {
    held_ = false;
    out.push_back({pf::PointerEvent::Kind::Up, {atX_, kFingerY}});
}

float Finger::askedX(const pf::Engine& e) const { return baseX_ + (atX_ - pressX_) * unitsPerPixel(e); }

void Finger::dragToward(const pf::Engine& e, float target, float maxStep, std::vector<pf::PointerEvent>& out) {
    if (!held_) return;
    // An asked position beyond the track counts as its edge, so a drag back takes effect at once.
    const float now = std::clamp(askedX(e), -kPlayAreaWidth / 2, kPlayAreaWidth / 2);
    const float to = now + std::clamp(target - now, -maxStep, maxStep);
    // Pixels are whole and stay on the screen, so the queen may be asked for slightly less or more
    // than the target.
    const float px = std::clamp(std::round(pressX_ + (to - baseX_) / unitsPerPixel(e)), 0.f, float(e.input.screenWidth() - 1));
    // A step of less than half a pixel rounds to the same spot and sends nothing. Such steps do
    // not add up over frames, so maxStep must be larger than that.
    if (px == atX_) return;
    atX_ = px;
    out.push_back({pf::PointerEvent::Kind::Move, {px, kFingerY}});
}

}  // namespace app
