/*
 * Loads one scene into an in-memory session and returns a line of text for each fault found in its
 * layout. The checker takes the pieces from the world, works out where the track starts and ends
 * and which stretches are crossed, and then looks for holes, misplaced pieces and gates too close
 * together. A check for incomplete pieces adds its own lines afterwards. A scene without a queen
 * gives an empty result, and an exception becomes a problem line instead of reaching the caller.
 */
#include "app/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/bot_play.h"
#include "app/piece_parts_check.h"
#include "app/session.h"
#include "app/track_view.h"
#include "platform/scene/world.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// What lies past the finale's trigger is the finale's own ground (the kicked queen's fall,
// the pyramid's steps), not track the queen walks.
bool isFinale(PieceKind k) { return k == PieceKind::Boss || k == PieceKind::Finish; }

// Pieces the queen meets in the air or that are ground themselves.
bool floats(PieceKind k) {
    return k == PieceKind::Swing || k == PieceKind::SwingExit || k == PieceKind::Jump || k == PieceKind::Land ||
           k == PieceKind::Glass || k == PieceKind::Bridge || k == PieceKind::Hole || isFinale(k) || k == PieceKind::RewardBox;
}

// Two decimals without trailing zeros: 8.50 gives 8.5. The point ends the loop, so 100.00 becomes
// 100 and not 1.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

class Checker {
public:
    Checker(const std::string& file, pf::World& world, bool level)
        : file_(file), world_(world), pieces_(piecesOf(world)), level_(level) {}

    std::vector<std::string> run() {
        const pf::SceneObject* queen = world_.findByTag("Queen");
        if (!queen) return {};
        startZ_ = queen->position().z;
        if (level_) finales();
        endZ_ = trackEnd();
        // The checks for holes and standing read startZ_, endZ_ and crossed_, so all three are set
        // before them.
        crossed_ = crossings(pieces_);
        holes();
        standing();
        gatePairs();
        return problems_;
    }

private:
    void say(const std::string& place, const std::string& what, const char* id) {
        problems_.push_back(file_ + ": " + place + ": " + what + " [" + id + "]");
    }

    void finales() {
        std::vector<std::string> found;
        for (const Piece& p : pieces_)
            if (isFinale(p.kind)) found.push_back(pieceName(p));
        if (found.size() == 1) return;
        std::string names;
        for (const auto& n : found) names += (names.empty() ? "" : ", ") + n;
        say("scene", "found " + std::to_string(found.size()) + " finales" + (names.empty() ? "" : " (" + names + ")") +
                         "; expected exactly one boss fight (\"BossFight2\") or pyramid finish (\"TriggerFinish\")",
            "finale-count");
    }

    // The first finale in the order of the pieces ends the track where it begins. With none, the
    // furthest piece end counts, but no less than the queen's start.
    float trackEnd() const {
        for (const Piece& p : pieces_)
            if (isFinale(p.kind)) return p.z0;
        float end = startZ_;
        for (const Piece& p : pieces_) end = std::max(end, p.z1);
        return end;
    }

    void holes() {
        float reported = -1e9f;
        for (const Piece& h : holesOf(world_, startZ_, endZ_)) {
            // A hole starting inside the last reported stretch is passed over: after 10 to 20, one
            // from 12 in another lane is silent, while one from 20 is reported.
            if (within(h.z0, h.z1, crossed_) || h.z0 < reported) continue;
            say("z " + num(h.z0) + " to " + num(h.z1),
                "found no ground at x " + num((h.x0 + h.x1) / 2) + "; expected a platform, or a bridge, jump or swing across",
                "track-hole");
            reported = h.z1;  // one message per stretch, not per lane
        }
    }

    // The first hole containing the point, edges included, decides: it counts as ground only if
    // that hole is crossed. A point in no hole is grounded.
    bool grounded(float x, float z, const std::vector<Piece>& holes) const {
        for (const Piece& h : holes)
            if (h.x0 <= x && x <= h.x1 && h.z0 <= z && z <= h.z1) return within(h.z0, h.z1, crossed_);
        return true;
    }

    void standing() {
        // Searched 50 past both ends, because a piece that begins before endZ_ can have its middle
        // beyond it.
        const std::vector<Piece> holes = holesOf(world_, startZ_ - 50, endZ_ + 50);
        for (const Piece& p : pieces_) {
            if (floats(p.kind) || p.z0 > endZ_) continue;
            const float x = (p.x0 + p.x1) / 2, z = (p.z0 + p.z1) / 2;
            if (std::abs(x) <= kTrackHalfWidth && z >= startZ_ - 1 && grounded(x, z, holes)) continue;
            // The 8.76 in the message is plain text and has to be kept in step with
            // kTrackHalfWidth.
            say(pieceName(p), std::string("found the ") + pieceKindName(p.kind) + " at x " + num(x) + ", z " + num(z) +
                                  "; expected it on the track (x within ±8.76, ground under it)",
                "off-track");
        }
    }

    void gatePairs() {
        std::vector<const Piece*> gates;
        for (const Piece& p : pieces_)
            if (p.kind == PieceKind::Gate) gates.push_back(&p);
        for (std::size_t i = 0; i < gates.size(); ++i)
            for (std::size_t j = i + 1; j < gates.size(); ++j) {
                const Piece &a = *gates[i], &b = *gates[j];
                // Gates whose z ranges do not meet are passed one after the other, so their
                // distance across does not matter.
                if (a.z1 < b.z0 || b.z1 < a.z0) continue;
                // The larger difference is the free space, whichever gate is on the left;
                // overlapping gates give a negative one. With a from -4 to -1 and b from 1 to 4
                // these are 2 and -8, so the gap is 2.
                const float gap = std::max(b.x0 - a.x1, a.x0 - b.x1);
                if (gap > 2 * kQueenHalfWidth + kGateClearance) continue;
                say(pieceName(a), "found " + pieceName(b) + " beside it " + num(gap) +
                                      " apart, so one lane meets both; expected more than " +
                                      num(2 * kQueenHalfWidth + kGateClearance) + " between the two gates",
                    "gates-too-close");
            }
    }

    static constexpr float kGateClearance = 0.2f;

    std::string file_;
    pf::World& world_;
    std::vector<Piece> pieces_;
    std::vector<std::pair<float, float>> crossed_;
    std::vector<std::string> problems_;
    bool level_;
    float startZ_ = 0, endZ_ = 0;
};

}  // namespace

std::vector<std::string> layoutProblems(const fs::path& sceneFile, const fs::path& contentDir) {
    // Reset on entry as well as after the check, so the result does not lean on an earlier caller
    // having done it.
    resetGameStatics();
    SessionOptions so;
    so.contentDir = contentDir;
    so.inMemory = true;
    so.logSink = [](std::string_view) {};
    try {
        Session session(so);
        const std::string scene = sceneFile.stem().string();
        session.start(scene);
        // A scene without a queen (the start scene) may load another at once: not a level.
        if (!session.engine().world.findByTag("Queen")) return {};
        session.step(1.f / 60);
        // rfind from position 0 can match only at the start, so `Level12` counts as a level and
        // `MyLevel` does not; only levels must have a finale.
        std::vector<std::string> out = Checker(sceneFile.string(), session.engine().world, scene.rfind("Level", 0) == 0).run();
        for (std::string& problem : incompletePieces(sceneFile.string(), session.engine().world)) out.push_back(std::move(problem));
        resetGameStatics();
        return out;
    } catch (const std::exception& e) {
        resetGameStatics();
        return {sceneFile.string() + ": scene: " + e.what() + " [layout]"};
    }
}

}  // namespace app
