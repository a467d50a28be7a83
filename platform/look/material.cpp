/*
 * Converts a material between its JSON forms and the value in memory; keys absent from an object
 * leave the material's current values alone.
 */
#include "platform/look/material.h"

#include "platform/content/field_json.h"
#include "platform/json/json_text.h"

namespace pf::detail {

namespace {

using nlohmann::json;

constexpr const char* kExpected =
    "a material: a colour [r, g, b] (each 0 to 1) or {\"color\": [r, g, b], \"texture\": NAME, "
    "\"textureTiling\": [x, y]}";

}  // namespace

bool materialFromJson(Material& m, const json& value, std::string& error) {
    // Set up front, so the plain false returns below already carry a message.
    error = kExpected;
    if (value.is_array()) return readColor(value, m.color);
    if (!value.is_object()) return false;
    // Keys are applied as they come, so a failure can leave m partly changed; the list reader in
    // the header decodes into a temporary and drops it on failure.
    for (const auto& [key, v] : value.items()) {
        if (key == "color") {
            if (!readColor(v, m.color)) return false;
        } else if (key == "texture") {
            if (!v.is_string()) return false;
            m.texture = Name(v.get_ref<const std::string&>());
        } else if (key == "textureTiling") {
            // As Vec2 fields read them: 1e39 would otherwise become an infinite tiling.
            if (!v.is_array() || v.size() != 2 || !fitsFloat(v[0]) || !fitsFloat(v[1])) return false;
            m.textureTiling = {v[0].get<float>(), v[1].get<float>()};
        } else {
            error = "no key \"" + key + "\" in a material (color, texture, textureTiling)";
            return false;
        }
    }
    error.clear();
    return true;
}

json materialToJson(const Material& m) {
    json out = json::object();
    out["color"] = json::array({m.color.r, m.color.g, m.color.b, m.color.a});
    // An empty name means plain colour, so the key is left out.
    if (!m.texture.empty()) out["texture"] = m.texture.str();
    out["textureTiling"] = json::array({m.textureTiling.x, m.textureTiling.y});
    return out;
}

}  // namespace pf::detail
