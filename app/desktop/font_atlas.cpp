/*
 * Bakes a font file's printable characters into one alpha bitmap and lays text out as textured
 * quads. load must succeed before text can be measured or drawn; until then width gives 0 and
 * layout adds nothing. Measures are stored at the bake size and scaled by the requested size on
 * each call, so one atlas serves all text sizes.
 */
#include "app/desktop/font_atlas.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace app::gfx {
namespace {
constexpr int kFirstChar = 32, kCharCount = 95;
}

bool FontAtlas::load(const std::string& fontFile, std::string& error) {
    std::ifstream in(fontFile, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (ttf.empty()) {
        error = fontFile + ": cannot read the font";
        return false;
    }
    pixels_.assign(kAtlasSize * kAtlasSize, 0);
    stbtt_bakedchar baked[kCharCount];
    // The result is positive when all the glyphs fit; zero or a negative number means that some
    // did not.
    int rows = stbtt_BakeFontBitmap(ttf.data(), 0, kBakePixels, pixels_.data(), kAtlasSize, kAtlasSize,
                                    kFirstChar, kCharCount, baked);
    if (rows <= 0) {
        error = fontFile + ": the glyphs do not fit the atlas";
        return false;
    }
    glyphs_.clear();
    for (const auto& b : baked) glyphs_.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
    stbtt_fontinfo info;
    // If this fails, loading still succeeds and the ascent and descent keep their earlier values,
    // at first 36 and -10.
    if (stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        int asc = 0, desc = 0, gap = 0;
        // Descent is measured upwards from the baseline too, so it is normally negative; callers
        // add the two and halve the sum to find the middle of a line.
        stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
        float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
        ascent_ = float(asc) * scale;
        descent_ = float(desc) * scale;
    }
    return true;
}

float FontAtlas::width(std::string_view text, float pixels) const {
    float w = 0;
    for (unsigned char ch : text) {
        int i = ch - kFirstChar;
        if (i >= 0 && i < kCharCount && !glyphs_.empty()) w += glyphs_[i].xadvance;
    }
    return w * pixels / kBakePixels;
}

void FontAtlas::layout(std::string_view text, float pixels, std::vector<GlyphQuad>& out) const {
    if (glyphs_.empty()) return;
    // At 24 pixels the scale is 0.5, and `inv` turns atlas texels into coordinates from 0 to 1.
    float s = pixels / kBakePixels, pen = 0, inv = 1.f / kAtlasSize;
    for (unsigned char ch : text) {
        int i = ch - kFirstChar;
        // Bytes are handled one at a time, so a UTF-8 character of several bytes gives that many
        // question marks.
        if (i < 0 || i >= kCharCount) i = '?' - kFirstChar;
        const Baked& g = glyphs_[i];
        // A blank glyph such as the space has no box; it adds no quad but still moves the pen.
        if (g.x1 > g.x0) {
            float x0 = pen + g.xoff * s, y0 = g.yoff * s;
            out.push_back({x0, y0, x0 + float(g.x1 - g.x0) * s, y0 + float(g.y1 - g.y0) * s, g.x0 * inv,
                           g.y0 * inv, g.x1 * inv, g.y1 * inv});
        }
        pen += g.xadvance * s;
    }
}

}  // namespace app::gfx
