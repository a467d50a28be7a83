#pragma once
// A material: the colour and pattern a renderer draws with, as a value that a component can
// hold in a list (a wall's block colours) and hand to renderers. In content files a material
// is a colour, `[r, g, b]`, or an object `{"color": [r, g, b], "texture": "stripes",
// "textureTiling": [1, 4]}` whose keys are all optional.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/color.h"
#include "platform/scene/component_type.h"
#include "platform/scene/name.h"
#include "platform/math/vec.h"

namespace pf {

struct Material {
    Color color;
    Name texture;               // "checker", "stripes", or empty for plain colour
    Vec2 textureTiling{1, 1};
    bool operator==(const Material&) const = default;
};

using Materials = std::vector<Material>;

namespace detail {
bool materialFromJson(Material& m, const nlohmann::json& value, std::string& error);
nlohmann::json materialToJson(const Material& m);
}  // namespace detail

template <> struct CustomField<Materials> {
    static constexpr bool defined = true;
    static bool fromJson(Materials& field, const nlohmann::json& value, std::string& error) {
        if (!value.is_array()) {
            error = "an array of materials (colours [r, g, b] or {\"color\", \"texture\", \"textureTiling\"})";
            return false;
        }
        Materials out;
        for (const auto& entry : value) {
            Material m;
            if (!detail::materialFromJson(m, entry, error)) return false;
            out.push_back(m);
        }
        field = std::move(out);
        return true;
    }
    static nlohmann::json toJson(const Materials& field) {
        nlohmann::json out = nlohmann::json::array();
        for (const Material& m : field) out.push_back(detail::materialToJson(m));
        return out;
    }
};

}  // namespace pf
