#pragma once
// The shaders are written once in GLSL 3.30 core. The browser's GLSL ES 3.00 differs in its
// version line, needs default precisions, and has no buffer textures: there the instance data
// lives in a 2D texture InstanceTexture::kWidth texels wide, and the one-index texelFetch the
// shaders use on it becomes a fetch by column and row.
#include <string>
#include <string_view>

namespace app::gfx {

inline constexpr std::string_view kDesktopVersionLine = "#version 330 core\n";

inline std::string shaderForThisGl(std::string_view source) {
#ifdef __EMSCRIPTEN__
    if (source.substr(0, kDesktopVersionLine.size()) != kDesktopVersionLine) return std::string(source);
    std::string out =
        "#version 300 es\n"
        "precision highp float;\n"
        "precision highp int;\n"
        "precision highp sampler2D;\n"
        "#define samplerBuffer sampler2D\n"
        "#define texelFetch(s, i) texelFetch(s, ivec2((i) % 1024, (i) / 1024), 0)\n";
    out += source.substr(kDesktopVersionLine.size());
    return out;
#else
    return std::string(source);
#endif
}

}  // namespace app::gfx
