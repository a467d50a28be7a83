#include "app/desktop/figure_detail.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::gfx {
namespace {

pf::Vec3 middleOf(const FigureLook& f) { return f.root.transformPoint({0, 0.9f, 0}); }

std::uint32_t shade(float c) { return c > 0 ? std::uint32_t(std::min(c, 1.f) * 31.f + 0.5f) : 0; }  // NaN: 0
// A colour in 15 bits, five a channel.
std::uint32_t colourKey(pf::Color c) { return shade(c.r) | shade(c.g) << 5 | shade(c.b) << 10; }
constexpr std::size_t kColourKeys = 1 << 15;

// Open addressing in a table of a power-of-two size with room to spare, where 0 marks a free
// slot: the slot that holds `key` (never 0), or the free one where it goes.
std::uint64_t& slotFor(std::vector<std::uint64_t>& table, std::uint64_t key) {
    const std::size_t mask = table.size() - 1;
    for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask;; i = (i + 1) & mask)
        if (table[i] == key || table[i] == 0) return table[i];
}

}  // namespace

float FigureDetail::depthOf(const FigureLook& f) const { return pf::dot(middleOf(f) - eye_, ahead_); }

void FigureDetail::startFrame(const std::vector<FigureLook>& figures, const Mat4& viewProj, pf::Vec3 eye,
                              pf::Vec3 ahead, int width, int height) {
    viewProj_ = viewProj;
    eye_ = eye;
    ahead_ = ahead;
    halfWidth_ = 0.5f * float(width);
    halfHeight_ = 0.5f * float(height);
    fullDepth_ = simpleDepth_ = std::numeric_limits<float>::infinity();
    if (!simpler || figures.size() <= fullFigures) return;
    // The switch lies at the depth of the first figure not drawn in full, the band's end at the
    // depth of the last one blended: both move smoothly as the figures do.
    depths_.clear();
    for (const FigureLook& f : figures) {
        const float depth = depthOf(f);
        depths_.push_back(std::isnan(depth) ? std::numeric_limits<float>::infinity() : depth);  // NaN has no order
    }
    const auto nth = [this](std::size_t n) {
        std::nth_element(depths_.begin(), depths_.begin() + std::ptrdiff_t(n), depths_.end());
        return depths_[n];
    };
    fullDepth_ = nth(fullFigures);
    simpleDepth_ = std::max(nth(std::min(fullFigures + blendFigures, depths_.size() - 1)), fullDepth_);
    // Until the band is full the far figures are only partly eased, so that the figure who
    // makes the crowd one more than is drawn in full changes little.
    engaged_ = std::min(float(figures.size() - fullFigures) / float(std::max<std::size_t>(blendFigures, 1)), 1.f);
    std::size_t slots = 64;
    while (slots < 2 * figures.size()) slots *= 2;
    taken_.assign(slots, 0);
    ofColour_.assign(kColourKeys, 0);
    for (const FigureLook& f : figures) ++ofColour_[colourKey(f.body)];
}

float FigureDetail::farness(const FigureLook& f) {
    const float depth = depthOf(f);
    if (depth < fullDepth_) return 0;
    // A colour's figures ease in as their number grows past the crowd's least, so that the
    // one more who joins, or the one less, changes little.
    const float ofItsColour = float(ofColour_[colourKey(f.body)]);
    const float least = float(std::max<std::size_t>(crowdAtLeast, 1));
    const float crowd = std::clamp((ofItsColour - least) / least, 0.f, 1.f);
    const float t = engaged_ * crowd * (depth < simpleDepth_ ? (depth - fullDepth_) / (simpleDepth_ - fullDepth_) : 1.f);
    if (t < 1) return t;
    return coveredByNearer(f) ? -1.f : 1.f;
}

// Marks the figure's cell (its middle on screen in steps of `thinPixels`, its height on screen
// in whole pixels, its facing in eighths of a turn, pose and colour) and says whether a nearer
// figure had marked it already.
bool FigureDetail::coveredByNearer(const FigureLook& f) {
    if (thinPixels <= 0) return false;
    const pf::Vec3 middle = middleOf(f);
    const Mat4& m = viewProj_;
    const float x = m.at(0, 0) * middle.x + m.at(0, 1) * middle.y + m.at(0, 2) * middle.z + m.at(0, 3);
    const float y = m.at(1, 0) * middle.x + m.at(1, 1) * middle.y + m.at(1, 2) * middle.z + m.at(1, 3);
    const float w = m.at(3, 0) * middle.x + m.at(3, 1) * middle.y + m.at(3, 2) * middle.z + m.at(3, 3);
    if (!(w > 1e-4f) || !std::isfinite(x) || !std::isfinite(y)) return false;
    const float height = pf::length(pf::Vec3{f.root.at(0, 1), f.root.at(1, 1), f.root.at(2, 1)});
    const float pixels = std::min(1.8f * height * m.at(1, 1) * halfHeight_ / w, 1023.f);
    const float facing = std::atan2(f.root.at(0, 2), f.root.at(2, 2)) / (2 * pf::kPi) + 1;  // turns, above 0
    if (!(pixels >= 0) || !std::isfinite(facing)) return false;
    using Bits = std::uint64_t;
    const auto cell = [this](float v) {
        return Bits(std::int64_t(std::floor(std::clamp(v / thinPixels, -1e9f, 1e9f))) & 0x7FFF);
    };
    const Bits key = 1 | cell(x / w * halfWidth_) << 1 | cell(y / w * halfHeight_) << 16 | Bits(pixels + 0.5f) << 31 |
                     Bits(int(facing * 8 + 0.5f) & 7) << 41 | Bits(f.pose) << 44 | Bits(colourKey(f.body)) << 48;
    Bits& slot = slotFor(taken_, key);
    if (slot == key) return true;
    slot = key;
    return false;
}

}  // namespace app::gfx
