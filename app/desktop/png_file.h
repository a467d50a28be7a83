#pragma once
#include <string>
#include <vector>

namespace app::gfx {

// Writes RGBA pixels (top row first) as a PNG; false with `error` set when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              std::string& error);

}  // namespace app::gfx
