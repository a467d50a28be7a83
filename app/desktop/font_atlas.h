#pragma once
// The DejaVu font baked once into an alpha atlas (printable ASCII), and text laid out as quads.
#include <string>
#include <string_view>
#include <vector>

namespace app::gfx {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels at the requested size, y down, origin on the baseline start
    float u0, v0, u1, v1;
};

class FontAtlas {
public:
    static constexpr int kAtlasSize = 512;
    static constexpr float kBakePixels = 48;

    // False (with `error` set) when the font file cannot be read or does not fit the atlas.
    bool load(const std::string& fontFile, std::string& error);

    const std::vector<unsigned char>& pixels() const { return pixels_; }
    float width(std::string_view text, float pixels) const;
    // Quads for one line starting at x = 0 on the baseline; `pixels` is the line's font size.
    void layout(std::string_view text, float pixels, std::vector<GlyphQuad>& out) const;
    float ascent(float pixels) const { return ascent_ * pixels / kBakePixels; }
    float descent(float pixels) const { return descent_ * pixels / kBakePixels; }

private:
    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    std::vector<unsigned char> pixels_;
    std::vector<Baked> glyphs_;  // characters 32..126
    float ascent_ = 36, descent_ = -10;
};

}  // namespace app::gfx
