#pragma once
// The track as a player reads it off the screen: each piece ahead with the lane it takes
// up, how far along the track it stands and the number it shows, and the stretches where
// the ground gives way. The skilled bot steers by it, the layout checks judge it, and the
// balance pictures mark it.
//
// Pieces are recognised by their trigger tags and component classes, and their numbers are
// read through the fields the loader knows, so a piece needs nothing of this file to be
// seen: a new kind of trigger is simply one more row in the table of kinds.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {
class World;
class SceneObject;
class Component;
}  // namespace pf

namespace app {

enum class PieceKind {
    Gate, Diamond, Saw, Enemy, Glass, Wall, Bridge, Swing, SwingExit, Jump, Land,
    Boss, Finish, RewardBox, Hole,
};

const char* pieceKindName(PieceKind kind);

// The gate kinds as the gate's sign shows them.
enum class GateSign { Multiply = 0, Add = 1, Subtract = 2 };

struct Piece {
    PieceKind kind;
    float x0, x1;  // the lane it takes up, world x
    float z0, z1;  // along the track, world z
    int value = 0;     // a gate's number, a wall's count, a bridge's planks
    GateSign sign = GateSign::Add;
    const pf::SceneObject* object = nullptr;  // none for a hole
};

// Half the width of the lane the queen walks in: the play area is 17.52 wide.
constexpr float kTrackHalfWidth = 8.76f;
// Half the width of the queen's own trigger, which is what meets the pieces.
constexpr float kQueenHalfWidth = 0.4f;

// Every piece of the active scene whose trigger is on (the glass by its panel), in order of z.
std::vector<Piece> piecesOf(const pf::World& world);

// The stretches of track between `fromZ` and `toZ` where a lane has no ground under it: no
// platform, no glass (it stands until it breaks) and no bridge deck (counted whole, as if it
// were built). Holes crossed by a swing or a jump are still holes: the caller decides. Each
// lane is kHoleLaneWidth wide: a hole across the whole track is one piece per lane.
constexpr float kHoleLaneWidth = 0.5f;
std::vector<Piece> holesOf(const pf::World& world, float fromZ, float toZ);

// The stretches of z a swing or a jump carries the queen over, from its start to its end (a
// unit either way), from pieces in order of z: holes there are not hers to avoid.
std::vector<std::pair<float, float>> crossings(const std::vector<Piece>& pieces);
// Whether z0 to z1 lies wholly inside one of `spans`.
bool within(float z0, float z1, const std::vector<std::pair<float, float>>& spans);

// A piece's name as a designer finds it in the scene: its path, without the trigger child.
std::string pieceName(const Piece& p);

// The object's component of the class content files call `type`, or none.
pf::Component* componentNamed(const pf::SceneObject& o, std::string_view type);

// The number a component's int field holds, by class and field name; `otherwise` when the
// object has no such component or field.
int intField(const pf::SceneObject& o, const char* type, const char* field, int otherwise = 0);

}  // namespace app
