#include "app/run_report.h"

#include <cmath>

#include "app/session.h"

#include "platform/content/field_json.h"
#include "platform/scene/world.h"

namespace app {

namespace {

nlohmann::json fieldOf(const pf::SceneObject& o, const std::string& spec) {
    const std::size_t dot = spec.find('.');
    if (dot == std::string::npos) return nullptr;
    const std::string typeName = spec.substr(0, dot), fieldName = spec.substr(dot + 1);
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
    const pf::SceneObject* o = world.findPath(what.substr(0, colon));
    if (!o || o->destroyed()) return nullptr;
    if (colon != std::string::npos) return fieldOf(*o, what.substr(colon + 1));
    const pf::Vec3 p = o->position();
    return nlohmann::json::array({p.x, p.y, p.z});
}

nlohmann::ordered_json closingLine(Session& s, double frameTime, const std::vector<std::string>& reports) {
    pf::Engine& e = s.engine();
    nlohmann::ordered_json out;
    out["scene"] = e.world.activeSceneName();
    out["result"] = e.outcome.result;
    out["multiplier"] = e.outcome.multiplier;
    out["diamonds"] = e.outcome.diamonds;
    out["level"] = e.outcome.level;
    out["frames"] = s.frames();
    // Run time by frames, so that float sums of frame times do not add or drop a frame.
    out["seconds"] = std::round(double(s.frames()) * frameTime * 1e6) / 1e6;
    if (!reports.empty()) {
        nlohmann::ordered_json report = nlohmann::ordered_json::object();
        for (const std::string& what : reports) report[what] = readReport(e.world, what);
        out["report"] = report;
    }
    return out;
}

bool resultShown(Session& s) {
    const pf::Engine& e = s.engine();
    return e.outcome.decidedAt >= 0 && s.gameTime() >= e.outcome.decidedAt + kAfterResultSeconds - 1e-9;
}

}  // namespace app
