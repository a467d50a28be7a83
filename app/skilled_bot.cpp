#include "app/skilled_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/queen_handler.h"
#include "platform/engine/engine.h"

namespace app {

namespace {

constexpr float kSight = 60;          // how far ahead a player reads the track, world z
constexpr float kRegroup = 2.f;       // pieces closer than this in z are met in one lane
constexpr float kEdgeMargin = 0.3f;   // kept between the queen's trigger and a piece's edge
constexpr float kLaneStep = 0.1f;
constexpr float kMaxDragPerFrame = 2.f;  // units of track, a quick swipe
constexpr float kLookEvery = 0.25f;      // seconds between fresh looks at the pieces
constexpr double kKickGiveUp = 4;        // seconds at the bar before tapping whatever it shows
constexpr float kCommitAhead = 1.f;  // the lane is held from this far before a group
constexpr float kDead = -1e9f;
constexpr float kUnsure = -1e6f;

bool required(PieceKind k) {
    return k == PieceKind::Swing || k == PieceKind::Jump || k == PieceKind::Boss || k == PieceKind::Finish ||
           k == PieceKind::RewardBox || k == PieceKind::Bridge;
}

float gateResult(const Piece& g, float crowd) {
    switch (g.sign) {
        case GateSign::Add: return crowd + float(g.value);
        case GateSign::Multiply: return crowd < 1 ? float(g.value) : crowd * float(g.value);
        case GateSign::Subtract: return std::max(0.f, crowd - float(g.value));
    }
    return crowd;
}

// What the crowd comes to in lane x through one group of pieces, in the order met. A lane
// that grazes a piece's edge is as good as lost: the player cannot tell whether it counts.
float laneScore(const std::vector<const Piece*>& group, float x, float crowd) {
    int diamonds = 0;
    for (const Piece* p : group) {
        const float half = kQueenHalfWidth;
        const bool might = x + half + kEdgeMargin > p->x0 && x - half - kEdgeMargin < p->x1;
        bool surely = x + half - kEdgeMargin > p->x0 && x - half + kEdgeMargin < p->x1;
        if (p->kind == PieceKind::Bridge) surely = x - half - kEdgeMargin >= p->x0 && x + half + kEdgeMargin <= p->x1;
        if (!surely) {
            if (required(p->kind)) return kDead;
            if (might && p->kind != PieceKind::Diamond) return kUnsure;
            continue;
        }
        switch (p->kind) {
            case PieceKind::Gate: crowd = gateResult(*p, crowd); break;
            case PieceKind::Saw: crowd -= std::min(5.f, crowd); break;
            case PieceKind::Enemy: crowd -= std::min(1.f, crowd); break;
            case PieceKind::Glass: case PieceKind::Hole: return kDead;
            case PieceKind::Wall:
                if (crowd < float(p->value)) return kDead;
                crowd -= float(p->value);
                break;
            case PieceKind::Bridge: crowd -= std::min(crowd, float(p->value)); break;
            case PieceKind::Diamond: ++diamonds; break;
            default: break;
        }
    }
    return crowd * 10 + float(diamonds) * 2;
}

}  // namespace

SkilledBot::Plan SkilledBot::plan(const std::vector<Piece>& ahead, float queenX, float queenZ, float crowd) {
    std::vector<const Piece*> group;
    float groupEnd = -std::numeric_limits<float>::infinity();
    for (const Piece& p : ahead) {
        if (p.z1 < queenZ - kQueenHalfWidth || p.kind == PieceKind::SwingExit || p.kind == PieceKind::Land) continue;
        if (p.z0 > queenZ + kSight) break;
        if (!group.empty() && p.z0 > groupEnd + kRegroup) break;
        group.push_back(&p);
        groupEnd = std::max(groupEnd, p.z1);
    }
    if (group.empty()) return {queenX, queenZ, queenZ};
    float best = queenX, bestScore = -std::numeric_limits<float>::infinity();
    const float edge = kTrackHalfWidth - kQueenHalfWidth;
    for (float x = -edge; x <= edge + 1e-4f; x += kLaneStep) {
        const float score = laneScore(group, x, crowd) - std::abs(x - queenX) * 0.05f;
        if (score > bestScore) bestScore = score, best = x;
    }
    return {best, group.front()->z0, groupEnd};
}

float SkilledBot::bestLane(const std::vector<Piece>& ahead, float queenX, float queenZ, float crowd) {
    return plan(ahead, queenX, queenZ, crowd).lane;
}

void SkilledBot::look(const pf::Engine& e) {
    pieces_ = piecesOf(e.world);
    if (scene_ != e.world.activeSceneName()) {
        scene_ = e.world.activeSceneName();
        float from = 1e9f, to = -1e9f;
        for (const Piece& p : pieces_) from = std::min(from, p.z0), to = std::max(to, p.z1);
        holes_.clear();
        const auto crossed = crossings(pieces_);
        if (from < to)
            for (const Piece& h : holesOf(e.world, from - 20, to))
                if (!within(h.z0, h.z1, crossed)) holes_.push_back(h);
    }
    pieces_.insert(pieces_.end(), holes_.begin(), holes_.end());
    std::stable_sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.z0 < b.z0; });
}

void SkilledBot::kick(const pf::Engine& e, double seconds, std::vector<pf::PointerEvent>& out) {
    if (finger_.held()) {
        if (!tapped_) kickSince_ = seconds;
        return finger_.release(out);
    }
    if (tapped_) return;
    float tilt = 0;
    bool tap = seconds - kickSince_ > kKickGiveUp;
    if (arrowTilt(e, tilt)) {
        if (haveTilt_) {
            // The tap is read in the next frame: tap when the arrow then stands nearest upright.
            const float step = tilt - lastTilt_, next = tilt + step;
            tap = tap || std::abs(next) <= std::abs(step) / 2 + 0.05f || (tilt * next < 0 && std::abs(next) < std::abs(tilt));
        }
        lastTilt_ = tilt;
        haveTilt_ = true;
    } else {
        tap = tap || seconds - kickSince_ > 0.5;
    }
    if (!tap) return;
    finger_.press(e, float(e.input.screenWidth()) / 2, out);
    tapped_ = true;
}

void SkilledBot::beforeFrame(const pf::Engine& e, double seconds, std::vector<pf::PointerEvent>& out) {
    if (seconds < kFirstPressAt) return;
    game::QueenHandler* queen = queenOf(e);
    if (!queen) return;
    if (queen->gameState == game::QueenHandler::kAwaitingKick || tapped_) return kick(e, seconds, out);
    if (!finger_.held()) return finger_.press(e, float(e.input.screenWidth()) / 2, out);
    if (queen->gameState == game::QueenHandler::kSwinging || queen->gameState == game::QueenHandler::kBoarding)
        return finger_.dragToward(e, 0, kMaxDragPerFrame, out);
    if (lookedAt_ < 0 || seconds - lookedAt_ >= kLookEvery || scene_ != e.world.activeSceneName()) {
        look(e);
        lookedAt_ = seconds;
    }
    const pf::Vec3 at = queen->object().position();
    // Inside a group of pieces the lane stays as chosen: what the first piece did to the
    // crowd must not send her across to the other gate of the pair.
    if (at.z + kQueenHalfWidth + kCommitAhead < committed_.z0 || at.z - kQueenHalfWidth > committed_.z1) {
        const float crowd = float(std::max(queen->groupSize, queen->currentGroupSize));
        committed_ = plan(pieces_, finger_.askedX(e), at.z, crowd);
    }
    finger_.dragToward(e, committed_.lane, kMaxDragPerFrame, out);
}

}  // namespace app
