/*
 * Looks up one value in the world from a text such as "/Rig/Queen:QueenHandler.groupSize".
 * `readReport` splits at the first colon and finds the object; `fieldOf` splits the rest at the
 * first dot and reads the component's field.
 */
#include "app/run_report.h"

#include "platform/content/field_json.h"
#include "platform/scene/world.h"

namespace app {

namespace {

nlohmann::json fieldOf(const pf::SceneObject& o, const std::string& spec) {
    const std::size_t dot = spec.find('.');
    if (dot == std::string::npos) return nullptr;
    const std::string typeName = spec.substr(0, dot), fieldName = spec.substr(dot + 1);
    // The first component of that type decides, even if it lacks the field.
    for (const auto& c : o.components()) {
        if (c->type().name != typeName) continue;
        const pf::FieldInfo* f = c->type().field(fieldName);
        return f ? pf::readField(*c, *f) : nlohmann::json(nullptr);
    }
    return nullptr;
}

}  // namespace

nlohmann::json readReport(const pf::World& world, const std::string& what) {
    const std::size_t colon = what.find(':');
    // Without a colon, `substr` with `npos` keeps the whole text as the path.
    const pf::SceneObject* o = world.findPath(what.substr(0, colon));
    if (!o || o->destroyed()) return nullptr;
    if (colon != std::string::npos) return fieldOf(*o, what.substr(colon + 1));
    const pf::Vec3 p = o->position();
    return nlohmann::json::array({p.x, p.y, p.z});
}

}  // namespace app
