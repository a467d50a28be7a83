#pragma once
// What `retinue run --report WHAT` reads when the run ends, in the scene active then:
//   "/Rig/Queen"                          the object's world position [x, y, z]
//   "/Rig/Queen:QueenHandler.groupSize"   a component's field by its code name, as JSON
//                                         (references as object paths)
// A path, component or field that leads nowhere reads as null.
#include <nlohmann/json.hpp>
#include <string>

namespace pf {
class World;
}

namespace app {

nlohmann::json readReport(const pf::World& world, const std::string& what);

}  // namespace app
