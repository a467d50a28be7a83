/*
 * Parses JSON text into a result that carries either the value or the wording and place of the
 * problem. parseJsonText first has tooDeepAt scan the brackets in a flat loop; only text within
 * the limit goes to the library, through QuietSax, which builds the tree and records a failure.
 * The library's messages pass through plainProblem and printable, which cut the repeated place and
 * escape control characters.
 */
#include "platform/json/json_text.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace pf {

namespace {

using nlohmann::json;

// The byte (counted from 1) of the first bracket that opens one level too many, or 0.
std::size_t tooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    // Brackets inside strings must not count, and an escaped quote does not end a string.
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With a limit of 2, the text [[[ is refused at byte 3.
            if (++depth > maxDepth) return i + 1;
        } else if ((c == '}' || c == ']') && depth > 0) {
            // The depth stays at zero or above; otherwise stray closing brackets would buy extra
            // levels for later opening ones.
            --depth;
        }
    }
    return 0;
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." says
// the place twice and in the library's words: keep what follows the place.
std::string plainProblem(const std::string& what) {
    std::string out = what;
    if (out.rfind("[json.exception.", 0) == 0) {
        const std::size_t close = out.find("] ");
        if (close != std::string::npos) out = out.substr(close + 2);
    }
    // Only a message that starts with the parser's place is cut here; others keep their text after
    // the tag.
    const std::size_t column = out.find(", column ");
    if (out.rfind("parse error at line ", 0) == 0 && column != std::string::npos) {
        const std::size_t colon = out.find(": ", column);
        if (colon != std::string::npos) out = out.substr(colon + 2);
    }
    return printable(out);
}

// The library's tree builder, with its failure kept instead of thrown.
class QuietSax {
public:
    // False turns off the builder's exceptions, so it reports failure through its return value.
    explicit QuietSax(json& out) : dom_(out, false) {}
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return dom_.start_object(n); }
    bool key(json::string_t& v) { return dom_.key(v); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
        byte_ = byte;
        problem_ = plainProblem(e.what());
        return false;
    }
    std::size_t byte_ = 0;
    std::string problem_;

private:
    nlohmann::detail::json_sax_dom_parser<json> dom_;
};

}  // namespace

ParsedJson parseJsonText(std::string_view text, int maxDepth) {
    ParsedJson out;
    if (const std::size_t at = tooDeepAt(text, maxDepth)) {
        out.byte = at;
        out.problem = "nesting deeper than " + std::to_string(maxDepth) + " levels of [ and {";
        return out;
    }
    json value;
    QuietSax sax(value);
    try {
        out.ok = json::sax_parse(text.begin(), text.end(), &sax) && sax.problem_.empty();
    } catch (const std::exception& e) {  // the library's own checks; not expected on any input
        sax.problem_ = plainProblem(e.what());
    }
    if (out.ok) {
        // Moved only on success, so a half-built tree does not reach the caller.
        out.value = std::move(value);
    } else {
        out.byte = sax.byte_;
        out.problem = sax.problem_.empty() ? "not valid JSON" : sax.problem_;
    }
    return out;
}

bool fitsFloat(const json& value) {
    // The type test comes first because the conversion to double throws on a string, for one.
    return value.is_number() && std::abs(value.get<double>()) <= double(std::numeric_limits<float>::max());
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed, which would make UTF-8 bytes from 0x80 up negative and so
        // below 0x20; as unsigned they pass through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace pf
