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

namespace pf {
class Engine;
}

namespace app {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

nlohmann::json readReport(const pf::Engine& engine, const std::string& what, double frameTime);

}  // namespace app
