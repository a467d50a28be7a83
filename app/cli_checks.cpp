/*
 * Checks command-line text before a command acts on it. The parsers demand plain digits first and
 * then let from_chars catch overflow, while the other checks return an empty string or the
 * expectation to show the user.
 */
#include "app/cli_checks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace app {

namespace {

bool allDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// The digits test comes first because from_chars would take a minus sign for an int. A number too
// big for int fails through the error code, and one above largest fails the range test, though out
// has then been written.
bool parseSide(std::string_view s, int largest, int& out) {
    if (!allDigits(s)) return false;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc{} && end == s.data() + s.size() && out >= 1 && out <= largest;
}

// to_string gives six decimals, so 86400 arrives as 86400.000000; cutting zeros and then the bare
// point leaves 86400, and 0.5 stays 0.5.
std::string number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

bool parseScreenSize(const std::string& text, int& width, int& height, int largest) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string_view all(text);
    // The split is at the first x, so 10x20x30 leaves 20x30 for the height, which fails the digits
    // test.
    return parseSide(all.substr(0, x), largest, width) && parseSide(all.substr(x + 1), largest, height);
}

std::string checkSeconds(const std::string& text, double lowest, double highest, const char* unit) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    const float asFloat = static_cast<float>(v);
    // end reaches the terminator only when the whole text was a number, so 5s fails. The float
    // test applies only when lowest is above 0; otherwise a zero is a good value.
    const bool ok = !text.empty() && *end == 0 && std::isfinite(v) && v >= lowest && v <= highest &&
                    (lowest <= 0 || asFloat > 0);
    return ok ? std::string() : "expected " + std::string(unit) + " from " + number(lowest) + " to " + number(highest);
}

std::string checkSeed(const std::string& text) {
    std::uint64_t seed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    const bool ok = allDigits(text) && error == std::errc{} && end == text.data() + text.size();
    return ok ? std::string() : std::string("expected a whole number from 0 to 18446744073709551615");
}

std::string checkFileToWrite(const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (text.empty()) return "expected a file name";
    if (fs::is_directory(text, ec)) return "expected a file, not the folder " + text;
    const fs::path folder = fs::path(text).parent_path();
    // A bare file name has an empty parent path and means the current folder, so it passes.
    if (!folder.empty() && !fs::is_directory(folder, ec)) return "expected a file in a folder that exists, not in " + folder.string();
    return {};
}

std::string checkFolderToWrite(const std::string& text) {
    std::error_code ec;
    if (text.empty()) return "expected a folder name";
    // A folder that does not exist yet passes.
    if (std::filesystem::exists(text, ec) && !std::filesystem::is_directory(text, ec))
        return "expected a folder, not the file " + text;
    return {};
}

}  // namespace app
