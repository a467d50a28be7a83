#pragma once
// Name fields in content files: written as plain strings, held as interned names, so that
// a component carrying a shape, a kind or a state costs four bytes for it instead of a string.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/component_type.h"
#include "platform/scene/name.h"

namespace pf {

template <> struct CustomField<Name> {
    static constexpr bool defined = true;
    static bool fromJson(Name& field, const nlohmann::json& value, std::string& error) {
        if (!value.is_string()) {
            error = "a string";
            return false;
        }
        field = Name(value.get_ref<const std::string&>());
        return true;
    }
    static nlohmann::json toJson(const Name& field) { return field.str(); }
};

}  // namespace pf
