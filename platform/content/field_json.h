#pragma once
// Component fields as JSON values, through the fields each class declares once: the loader
// writes them, the run report reads them.
#include <nlohmann/json.hpp>

#include "platform/scene/component_type.h"

namespace pf {

class Component;
struct Color;

// Whether `value` has the shape a field of `kind` takes in a content file. References are
// paths (strings) or null; templates and clips are names or null.
bool jsonFitsField(FieldKind kind, const nlohmann::json& value);

// Whether a value that fits the field also keeps its declared bounds (always, without bounds).
bool jsonKeepsBounds(const FieldBounds& bounds, const nlohmann::json& value);

// A colour as files write it, [r, g, b] or [r, g, b, a] each from 0 to 1, into `out`; false,
// and `out` as it was, for anything else.
bool readColor(const nlohmann::json& value, Color& out);

// Kinds whose value is taken as written (numbers, strings, vectors, colours and their lists).
bool isPlainKind(FieldKind kind);

// Writes a plain field; the value must fit (jsonFitsField).
void writePlainField(Component& c, const FieldInfo& f, const nlohmann::json& value);

// The field's current value: references as object paths, templates and clips by name,
// null for none.
nlohmann::json readField(Component& c, const FieldInfo& f);

}  // namespace pf
