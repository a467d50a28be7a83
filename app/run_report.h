#pragma once
// What `retinue run --report WHAT` reads when the run ends, in the scene active then:
//   "/Rig/Queen"                          the object's world position [x, y, z]
//   "/Rig/Queen:active"                   one of the object's own values: active (its own
//                                         flag), position, rotation (world Euler degrees),
//                                         localPosition, localRotation, localScale, name, tag
//   "/Rig/Queen:QueenHandler.groupSize"   a component's field by its code name, as JSON
//                                         (references as object paths)
//   "sounds"                              every sound played: [{"slot", "clip", "time"}], the
//                                         slot as the AudioManager's list has the clip (-1
//                                         when it has not), the time in seconds of the run
// A path, value, component or field that leads nowhere is a ReportError naming it.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace pf {
class Engine;
class World;
}

namespace app {

class Session;

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ReportError for a report that leads nowhere.
nlohmann::json readReport(const pf::Engine& engine, const std::string& what, double frameTime);
// The same without the sounds, for callers that show null for a report that leads nowhere
// (the browser page's report call).
nlohmann::json readReport(const pf::World& world, const std::string& what);

// The closing line of a run that stepped `frameTime` a frame: scene, result, multiplier,
// diamonds, level, frames, seconds, and the asked-for reports.
nlohmann::ordered_json closingLine(Session& s, double frameTime, const std::vector<std::string>& reports);

// Game time shown after the result is decided, before an until-result run stops.
inline constexpr double kAfterResultSeconds = 1;
// True once the result has been decided and shown for that long.
bool resultShown(Session& s);

}  // namespace app
