#pragma once
// What `retinue run --report WHAT` reads when the run ends, in the scene active then:
//   "/Rig/Queen"                          the object's world position [x, y, z]
//   "/Rig/Queen:QueenHandler.groupSize"   a component's field by its code name, as JSON
//                                         (references as object paths)
// A path, component or field that leads nowhere reads as null.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pf {
class Engine;
class World;
}

namespace app {

class Session;

nlohmann::json readReport(const pf::World& world, const std::string& what);

// The closing line of a run that stepped `frameTime` a frame: scene, result, multiplier,
// diamonds, level, frames, seconds, and the asked-for reports.
nlohmann::ordered_json closingLine(Session& s, double frameTime, const std::vector<std::string>& reports);

// Game time shown after the result is decided, before an until-result run stops.
inline constexpr double kAfterResultSeconds = 1;
// True once the result has been decided and shown for that long.
bool resultShown(Session& s);

}  // namespace app
