/*
 * Reads values out of an engine as JSON, for the closing line of a run and for single requests.
 * closingLine takes the outcome and calls readReport for each requested text, which goes either to
 * the sound list or to objectReport; that finds the object and leaves the part after the colon to
 * ownValue or fieldOf. Lookups that fail end in nowhere, whose ReportError passes through
 * closingLine but becomes null in the World overload of readReport.
 */
#include "app/run_report.h"

#include <cmath>

#include "app/session.h"

#include "platform/content/field_json.h"
#include "platform/engine/engine.h"
#include "platform/scene/world.h"
#include "platform/sound/sound_output.h"

namespace app {

namespace {

nlohmann::json vec(pf::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Being noreturn, it can stand as the last statement of functions that must return a value.
[[noreturn]] void nowhere(const std::string& what, const std::string& why) {
    throw ReportError("--report " + what + ": " + why);
}

nlohmann::json fieldOf(const pf::SceneObject& o, const std::string& what, const std::string& spec) {
    // "QueenHandler.groupSize" splits into type "QueenHandler" and field "groupSize". objectReport
    // calls this only when there is a dot; without one, dot + 1 would wrap to 0 and the whole text
    // would be both names.
    const std::size_t dot = spec.find('.');
    const std::string typeName = spec.substr(0, dot), fieldName = spec.substr(dot + 1);
    for (const auto& c : o.components()) {
        // The first component of the type decides, even when it lacks the field; a second one of
        // the same type is not looked at.
        if (c->type().name != typeName) continue;
        const pf::FieldInfo* f = c->type().field(fieldName);
        if (!f) nowhere(what, typeName + " has no field \"" + fieldName + "\" (`retinue describe " + typeName + "` lists them)");
        return pf::readField(*c, *f);
    }
    nowhere(what, "the object has no " + typeName + " component");
}

nlohmann::json ownValue(const pf::SceneObject& o, const std::string& what, const std::string& name) {
    if (name == "active") return o.activeSelf();
    if (name == "position") return vec(o.position());
    if (name == "rotation") return vec(o.euler());
    if (name == "localPosition") return vec(o.localPosition());
    if (name == "localRotation") return vec(o.localEuler());
    if (name == "localScale") return vec(o.localScale());
    if (name == "name") return o.name();
    if (name == "tag") return o.tag();
    nowhere(what, "an object has no value \"" + name +
                      "\"; expected active, position, rotation, localPosition, localRotation, localScale, name, tag or "
                      "Component.field");
}

// Gives the index of the clip's first entry in the list, so a clip listed twice reports the lower
// slot. A missing object, component, field or clip all give -1.
int slotOf(const pf::World& world, const std::string& clip) {
    const pf::SceneObject* manager = world.findByName("AudioManager");
    if (!manager) return -1;
    for (const auto& c : manager->components()) {
        const pf::FieldInfo* f = c->type().name == "AudioManager" ? c->type().field("sfxes") : nullptr;
        if (!f) continue;
        const nlohmann::json names = pf::readField(*c, *f);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == clip) return int(i);
    }
    return -1;
}

nlohmann::json soundsPlayed(const pf::Engine& e, double frameTime) {
    nlohmann::json out = nlohmann::json::array();
    // The cast is there because soundOutput is called on a const engine; the result is only read.
    // An output that is not a SoundRecorder gives an empty array, not an error.
    const auto* recorder = dynamic_cast<const pf::SoundRecorder*>(&const_cast<pf::Engine&>(e).soundOutput());
    if (!recorder) return out;
    // Time comes from the frame number: a sound in frame 90 at 1/60 s a frame is reported at 1.5.
    for (const auto& p : recorder->played)
        out.push_back({{"slot", slotOf(e.world, p.clip)}, {"clip", p.clip}, {"time", double(p.frame) * frameTime}});
    return out;
}

nlohmann::json objectReport(const pf::World& world, const std::string& what) {
    // The empty test comes first, so that what[0] is read only when there is a character.
    if (what.empty() || what[0] != '/') nowhere(what, "expected an object path starting with /, or \"sounds\"");
    const std::size_t colon = what.find(':');
    const std::string path = what.substr(0, colon);
    const pf::SceneObject* o = world.findPath(path);
    if (!o || o->destroyed()) nowhere(what, "no object at " + path + " in scene \"" + world.activeSceneName() + "\"");
    if (colon == std::string::npos) return vec(o->position());
    const std::string rest = what.substr(colon + 1);
    // A dot after the colon chooses a component's field: "/Rig/Queen:active" goes to ownValue,
    // "/Rig/Queen:QueenHandler.groupSize" to fieldOf.
    return rest.find('.') == std::string::npos ? ownValue(*o, what, rest) : fieldOf(*o, what, rest);
}

}  // namespace

nlohmann::json readReport(const pf::Engine& e, const std::string& what, double frameTime) {
    return what == "sounds" ? soundsPlayed(e, frameTime) : objectReport(e.world, what);
}

nlohmann::json readReport(const pf::World& world, const std::string& what) {
    // Only ReportError becomes null; other exceptions still reach the caller.
    try {
        return objectReport(world, what);
    } catch (const ReportError&) {
        return nullptr;
    }
}

// The ordered JSON type keeps the keys as they are added here. Seconds are rounded to six
// decimals, so 100 frames of 1/60 give 1.666667.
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
        // One report that leads nowhere throws out of here, and the caller gets no closing line at
        // all. A report asked for twice fills the same key.
        for (const std::string& what : reports) report[what] = readReport(e, what, frameTime);
        out["report"] = report;
    }
    return out;
}

bool resultShown(Session& s) {
    const pf::Engine& e = s.engine();
    // A negative decidedAt means no result yet. Decided at 12.5, this turns true at 13.5; the
    // small margin keeps rounding from costing one more frame.
    return e.outcome.decidedAt >= 0 && s.gameTime() >= e.outcome.decidedAt + kAfterResultSeconds - 1e-9;
}

}  // namespace app
