#pragma once
// Reads JSON text that may come from anywhere (a content file, the settings file, a fuzzer)
// without ever throwing or recursing with the input: nesting is measured before parsing, so a
// file of a hundred thousand brackets is refused at its place instead of exhausting the
// stack, and number overflow (1e400) is a refusal with a place like any syntax error.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pf {

// Deeper than any scene or settings file needs; shallow enough that every recursive walk of
// the parsed value (the scene reader, the builder, the destructor of the tree) stays far from
// the end of the stack, sanitizer builds included.
constexpr int kMaxJsonDepth = 128;

struct ParsedJson {
    nlohmann::json value;  // null when refused
    bool ok = false;
    std::size_t byte = 0;  // where it was refused, counted from 1 as the parser counts
    std::string problem;   // what was wrong there, in words ("number overflow parsing '1e400'")
};

ParsedJson parseJsonText(std::string_view text, int maxDepth = kMaxJsonDepth);

// A JSON number that a float holds: 1e39 would be no number once made a float.
bool fitsFloat(const nlohmann::json& value);

// A key or name fit for a message: control characters (a NUL among them, which would end a
// C string early) are written as \u00XX.
std::string printable(std::string_view text);

}  // namespace pf
