/*
 * Reads and writes a Vec2 content field as a two-number JSON array.
 */
#pragma once
// Vec2 fields in content files: [x, y].
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json/json_text.h"
#include "platform/math/vec.h"
#include "platform/scene/component_type.h"

namespace pf {

template <> struct CustomField<Vec2> {
    static constexpr bool defined = true;
    static bool fromJson(Vec2& field, const nlohmann::json& value, std::string& error) {
        // The array and size checks come first because the element lookups rely on them. A refused
        // value leaves `field` untouched; `error` names what was wanted.
        if (!value.is_array() || value.size() != 2 || !fitsFloat(value[0]) || !fitsFloat(value[1])) {
            error = "an array of 2 numbers a float can hold";
            return false;
        }
        field = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }
    static nlohmann::json toJson(const Vec2& field) { return nlohmann::json::array({field.x, field.y}); }
};

}  // namespace pf
