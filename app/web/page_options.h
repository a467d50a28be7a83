#pragma once
// What the page's address asks for: `index.html?scene=Level1&input=scripts/level1_win.txt`
// plays Level1 from a shipped input script; `?bench` times the simulation step instead of
// playing. Without a scene the game starts where `retinue play` does.
#include <optional>
#include <string>

namespace app::web {

struct PageOptions {
    std::string scene;
    std::string input;  // a path under the shipped content folder, or empty
    bool bench = false;
};

// Reads a query string ("?a=b&c", with or without the '?'; %XX and '+' decoded). Unknown
// keys are ignored, as browsers and hosts add their own.
PageOptions parsePageQuery(const std::string& query);

// The input script's path inside `contentDir`, or nothing when `input` is not a plain
// relative path that stays inside it (absolute, "..", empty parts).
std::optional<std::string> shippedFile(const std::string& contentDir, const std::string& input);

}  // namespace app::web
