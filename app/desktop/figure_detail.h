#pragma once
// How much of a figure is drawn. A frame draws its nearest `fullFigures` in full, all six parts
// in the pose each plays; beyond them, over the depth of the next `blendFigures`, the limbs ease
// into one pose shared by all far figures (each pose at one moment of its animation) while the
// arms thin away. Past that band a figure is drawn as what the band's end shows, four parts
// (torso, two legs, head): at the switch the picture does not change, so nothing pops. The body
// keeps its own turn and lift throughout (a plank still lies, a faller still leans). Crowds of a
// couple of thousand are drawn whole; only larger ones are drawn simpler. Depth is along the
// view, as the figures are ordered.
//
// A far figure that lands within `thinPixels` of a nearer far one, as tall, facing the same way
// in the same pose and colour, is left out: behind that one it would add a sliver narrower than
// that. A crowd of thousands stands many deep on its outer rings, and most far figures are such.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/desktop/figure_look.h"
#include "app/desktop/mat4.h"
#include "platform/math/vec.h"

namespace app::gfx {

class FigureDetail {
public:
    bool simpler = true;  // false: every figure in full
    std::size_t fullFigures = 2000, blendFigures = 500;
    float thinPixels = 1;  // 0: none left out
    // Figures of a colour fewer than this in view are drawn in full wherever they stand: the
    // queen, a lone enemy, are not one of a crowd. Twice as many are drawn as any crowd.
    std::size_t crowdAtLeast = 64;

    // Before a frame's figures (nearest first, as they are drawn): how they are seen.
    void startFrame(const std::vector<FigureLook>& figures, const Mat4& viewProj, pf::Vec3 eye, pf::Vec3 ahead,
                    int width, int height);
    // 0 in full, 1 in the far figures' four parts, between in the blend; below 0 when the
    // figure is left out.
    float farness(const FigureLook& figure);

private:
    float depthOf(const FigureLook& figure) const;
    bool coveredByNearer(const FigureLook& figure);

    Mat4 viewProj_;
    pf::Vec3 eye_, ahead_;
    float fullDepth_ = 0, simpleDepth_ = 0, engaged_ = 0, halfWidth_ = 1, halfHeight_ = 1;
    std::vector<float> depths_;
    std::vector<std::uint64_t> taken_;       // the thinned figures' cells
    std::vector<std::uint32_t> ofColour_;  // figures in view, by colour
};

}  // namespace app::gfx
