/*
 * Turns the page's query string into PageOptions, and an input name into a path under the content
 * folder. parsePageQuery cuts the query into parts, decodes key and value, and hands the pair to
 * apply, which sets the matching option. shippedFile judges a name by its text alone, without
 * looking at the disk.
 */
#include "app/web/page_options.h"

#include <cctype>
#include <cstdlib>

namespace app::web {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A '%' without two hex digits after it is kept: "a%2Fb" gives "a/b", "50%" stays "50%".
std::string decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else out += text[i];
    }
    return out;
}

// Non-negative seconds, or -1 when the text is not such a number.
double seconds(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Empty text parses as 0, so it is tested on its own; "6s" stops at the 's', and NaN fails
    // both comparisons.
    return !text.empty() && *end == 0 && v >= 0 && v <= 600 ? v : -1;
}

void apply(PageOptions& o, const std::string& key, const std::string& value) {
    if (key == "scene") o.scene = value;
    else if (key == "input") o.input = value;
    else if (key == "bench") o.bench = true;
    else if (key == "each") o.eachFrame = true;
    else if (key == "at") o.stopAt = seconds(value);
}

}  // namespace

PageOptions parsePageQuery(const std::string& query) {
    PageOptions o;
    std::size_t at = !query.empty() && query[0] == '?' ? 1 : 0;
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(at, end - at);
        const std::size_t eq = part.find('=');
        // Splitting comes before decoding, so an encoded %26 or %3D stays part of its value.
        if (!part.empty()) apply(o, decoded(part.substr(0, eq)), eq == std::string::npos ? "" : decoded(part.substr(eq + 1)));
        at = end + 1;
    }
    return o;
}

std::optional<std::string> shippedFile(const std::string& contentDir, const std::string& input) {
    if (input.empty() || input[0] == '/') return std::nullopt;
    std::size_t at = 0;
    // With <= a trailing slash yields one last empty part, so "scripts/" is refused.
    while (at <= input.size()) {
        std::size_t end = input.find('/', at);
        if (end == std::string::npos) end = input.size();
        const std::string part = input.substr(at, end - at);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) return std::nullopt;
        at = end + 1;
    }
    return contentDir + "/" + input;
}

}  // namespace app::web
