/*
 * Turns the live scene into flat lists of pieces ordered by z. piecesOf walks the world's objects
 * and recognises bridges by component first, then glass, then tagged triggers, while holesOf
 * gathers the solid ground as spans and reports the gaps lane by lane. A caller passes the pieces
 * to crossings, then tests each hole with within to drop those a swing or jump carries the queen
 * over. Nothing is cached here, and a piece keeps a plain pointer to its scene object, so a list
 * must not outlive the objects it names.
 */
#include "app/track_view.h"

#include <algorithm>
#include <cmath>

#include "platform/content/field_json.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"

namespace app {

namespace {

struct TagKind {
    const char* tag;
    PieceKind kind;
};
// The triggers the queen reacts to, as the dispatch lists them.
constexpr TagKind kTagKinds[] = {
    {"Gate", PieceKind::Gate},           {"Diamond", PieceKind::Diamond},
    {"SawStand", PieceKind::Saw},        {"SingleEnemy", PieceKind::Enemy},
    {"Tembok", PieceKind::Wall},         {"TriggerSwing", PieceKind::Swing},
    {"ExitSwing", PieceKind::SwingExit}, {"JumpTrigger", PieceKind::Jump},
    {"LandTrigger", PieceKind::Land},    {"BossFight2", PieceKind::Boss},
    {"TriggerFinish", PieceKind::Finish}, {"RewardBox", PieceKind::RewardBox},
};

// Ground is a solid box whose top is the track's height.
constexpr float kGroundTopTolerance = 0.3f;

// A missing box and a switched-off one both come back as null, so callers need one test.
pf::BoxVolume* enabledBox(const pf::SceneObject& o) {
    auto* box = o.get<pf::BoxVolume>();
    return box && box->enabled() ? box : nullptr;
}

// One non-kinematic body on the object or any ancestor is enough; a kinematic one does not end the
// climb.
bool fallsFreely(const pf::SceneObject& o) {
    for (const pf::SceneObject* at = &o; at; at = at->parent())
        if (auto* body = at->get<pf::RigidBody>(); body && !body->isKinematic()) return true;
    return false;
}

Piece fromBox(PieceKind kind, const pf::SceneObject& o, const pf::BoxVolume& box) {
    pf::Vec3 lo, hi;
    box.bounds(lo, hi);
    return {kind, lo.x, hi.x, lo.z, hi.z, 0, GateSign::Add, &o};
}

// A gate's numbers sit on the parent of its trigger, so the piece is also pointed at that parent.
// A gate trigger without a parent keeps the value 0 and Add from fromBox.
void readNumbers(Piece& p, const pf::SceneObject& o) {
    if (p.kind == PieceKind::Gate && o.parent()) {
        p.value = intField(*o.parent(), "GateHandler", "quantity");
        p.sign = GateSign(intField(*o.parent(), "GateHandler", "tipeGate", 1));
        p.object = o.parent();
    } else if (p.kind == PieceKind::Wall) {
        p.value = intField(o, "TembokController", "quantity");
    }
}

// A bridge is counted whole: its deck's width, from its start to its end.
bool bridgeOf(const pf::SceneObject& o, Piece& out) {
    if (!componentNamed(o, "BridgeController")) return false;
    const int size = intField(o, "BridgeController", "size");
    const pf::Vec3 at = o.position();
    float x0 = at.x - 1.5f, x1 = at.x + 1.5f;  // the funnel's width when the deck has no box
    // The box gives only the width, and it is used even when switched off.
    if (auto* box = o.get<pf::BoxVolume>()) {
        pf::Vec3 lo, hi;
        box->bounds(lo, hi);
        x0 = lo.x, x1 = hi.x;
    }
    // The deck reaches `size` to either side of the object: size 10 at z 50 covers 40 to 60.
    out = {PieceKind::Bridge, x0, x1, at.z - float(size), at.z + float(size), size, GateSign::Add, &o};
    return true;
}

struct Span {
    float x0, x1, z0, z1;
};

std::vector<Span> groundSpans(const pf::World& world) {
    std::vector<Span> spans;
    for (const auto& obj : world.objects()) {
        if (obj->destroyed() || !obj->activeInHierarchy()) continue;
        Piece bridge{};
        if (bridgeOf(*obj, bridge)) {
            spans.push_back({bridge.x0, bridge.x1, bridge.z0, bridge.z1});
            continue;
        }
        pf::BoxVolume* box = enabledBox(*obj);
        // Triggers and boxes carried by a freely falling body hold nobody up.
        if (!box || box->isTrigger || fallsFreely(*obj)) continue;
        pf::Vec3 lo, hi;
        box->bounds(lo, hi);
        // Ground must top out within 0.3 of height 0 and be at least 0.05 thick: a box from -1 to
        // 0.2 counts, one topped at 0.5 does not.
        if (std::abs(hi.y) > kGroundTopTolerance || hi.y - lo.y < 0.05f) continue;
        spans.push_back({lo.x, hi.x, lo.z, hi.z});
    }
    return spans;
}

}  // namespace

const char* pieceKindName(PieceKind kind) {
    switch (kind) {
        case PieceKind::Gate: return "gate";
        case PieceKind::Diamond: return "diamond";
        case PieceKind::Saw: return "saw stand";
        case PieceKind::Enemy: return "enemy";
        case PieceKind::Glass: return "glass";
        case PieceKind::Wall: return "wall";
        case PieceKind::Bridge: return "bridge";
        case PieceKind::Swing: return "swing";
        case PieceKind::SwingExit: return "swing exit";
        case PieceKind::Jump: return "jump";
        case PieceKind::Land: return "landing";
        case PieceKind::Boss: return "boss";
        case PieceKind::Finish: return "pyramid finish";
        case PieceKind::RewardBox: return "reward box";
        case PieceKind::Hole: return "hole";
    }
    return "piece";
}

pf::Component* componentNamed(const pf::SceneObject& o, std::string_view type) {
    for (const auto& c : o.components())
        if (c->type().name == type) return c.get();
    return nullptr;
}

int intField(const pf::SceneObject& o, const char* type, const char* field, int otherwise) {
    pf::Component* c = componentNamed(o, type);
    const pf::FieldInfo* f = c ? c->type().field(field) : nullptr;
    // The field's address is untyped, so the kind is checked before the cast below reads it as an
    // int.
    if (!f || f->kind != pf::FieldKind::Int) return otherwise;
    return *static_cast<const int*>(f->address(*c));
}

std::vector<Piece> piecesOf(const pf::World& world) {
    std::vector<Piece> out;
    for (const auto& obj : world.objects()) {
        if (obj->destroyed() || !obj->activeInHierarchy()) continue;
        Piece bridge{};
        // Tested before the box, because a bridge whose box is missing or off is still a piece.
        if (bridgeOf(*obj, bridge)) {
            out.push_back(bridge);
            continue;
        }
        pf::BoxVolume* box = enabledBox(*obj);
        if (!box) continue;
        // Glass needs neither a tag nor a trigger box, so it is taken before that test; a falling
        // panel is dropped.
        if (componentNamed(*obj, "GlassController")) {
            if (!fallsFreely(*obj)) out.push_back(fromBox(PieceKind::Glass, *obj, *box));
            continue;
        }
        if (obj->tag().empty() || !box->isTrigger) continue;
        for (const TagKind& tk : kTagKinds) {
            if (obj->tag() != tk.tag) continue;
            Piece p = fromBox(tk.kind, *obj, *box);
            readNumbers(p, *obj);
            out.push_back(p);
        }
    }
    // crossings pairs starts with exits in this order; equal z0 keep the world's object order.
    std::stable_sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.z0 < b.z0; });
    return out;
}

std::vector<Piece> holesOf(const pf::World& world, float fromZ, float toZ) {
    const std::vector<Span> spans = groundSpans(world);
    std::vector<Piece> holes;
    std::vector<std::pair<float, float>> cover;
    // Each lane is judged at its centre line alone, the first at -8.76 + 0.25 = -8.51, so ground
    // under the centre counts for the lane's full width.
    for (float x = -kTrackHalfWidth + kHoleLaneWidth / 2; x < kTrackHalfWidth; x += kHoleLaneWidth) {
        cover.clear();
        for (const Span& s : spans)
            if (s.x0 <= x && x <= s.x1 && s.z1 > fromZ && s.z0 < toZ) cover.push_back({s.z0, s.z1});
        std::sort(cover.begin(), cover.end());
        // The farthest z covered so far. From 0 to 30 with cover 0-10, 5-8 and 14-30, it goes 10,
        // 10, 30 and leaves one hole, 10-14; the max below keeps the short 5-8 span from pulling
        // it back.
        float reached = fromZ;
        auto hole = [&](float from, float to) {
            if (to - from > 0.05f)
                holes.push_back({PieceKind::Hole, x - kHoleLaneWidth / 2, x + kHoleLaneWidth / 2, from, to, 0, GateSign::Add, nullptr});
        };
        for (const auto& [z0, z1] : cover) {
            if (z0 > reached) hole(reached, z0);
            reached = std::max(reached, z1);
        }
        // Also catches a lane with no cover at all, which becomes one hole from fromZ to toZ.
        if (reached < toZ) hole(reached, toZ);
    }
    // Lanes were swept one after another, so z starts over in each; sorting merges them, with
    // equal z0 left in order of x.
    std::stable_sort(holes.begin(), holes.end(), [](const Piece& a, const Piece& b) { return a.z0 < b.z0; });
    return holes;
}

std::vector<std::pair<float, float>> crossings(const std::vector<Piece>& pieces) {
    std::vector<std::pair<float, float>> out;
    // The latest start still waiting for its exit. A second start replaces the first, an exit with
    // none waiting is skipped, and a start that never meets an exit gives no span.
    const Piece* from = nullptr;
    for (const Piece& p : pieces) {
        if (p.kind == PieceKind::Swing || p.kind == PieceKind::Jump) from = &p;
        if ((p.kind == PieceKind::SwingExit || p.kind == PieceKind::Land) && from) {
            // A swing starting at z 40 whose exit ends at 60 gives 39 to 61.
            out.push_back({from->z0 - 1, p.z1 + 1});
            from = nullptr;
        }
    }
    return out;
}

// One span must hold the whole stretch, ends included; two adjoining spans that cover it only
// together do not count.
bool within(float z0, float z1, const std::vector<std::pair<float, float>>& spans) {
    for (const auto& [a, b] : spans)
        if (z0 >= a && z1 <= b) return true;
    return false;
}

std::string pieceName(const Piece& p) {
    if (!p.object) return pieceKindName(p.kind);
    const pf::SceneObject* o = p.object;
    if (o->parent() && (o->name() == "Trigger" || o->name().empty())) o = o->parent();
    std::string path;
    // Prepending while climbing puts the root first: "Trigger" under "A" under "B" gives "/B/A".
    for (; o; o = o->parent()) path = "/" + o->name() + path;
    return path;
}

}  // namespace app
