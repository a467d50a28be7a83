/*
 * Fills a Picture with a fixed test scene whose size depends on the follower count and whose poses
 * depend on the time passed in. It clears the picture first, then adds the track, the large
 * central figure, the followers ring by ring and a few overlay items. Nothing is kept between
 * calls, so equal arguments give an equal picture.
 */
#include "app/desktop/demo_picture.h"

#include <cmath>

#include "app/desktop/figure_poser.h"

namespace app::gfx {

void buildDemoPicture(int followers, float seconds, Picture& out) {
    out.clear();
    out.camera.eye = {0, 14, -12};
    out.camera.target = {0, 0, 8};
    out.camera.fovY = 60;
    const pf::Color track{0.55f, 0.58f, 0.66f, 1}, rim{0.95f, 0.45f, 0.35f, 1};
    for (int i = 0; i < 12; ++i) {
        // Pieces are 20 long and 20 apart, with centres from z = 0 to 220, so neighbours meet end
        // to end.
        float z = float(i) * 20.f;
        out.of(Shape::Box).push_back(
            makeSolid(Mat4::trs({0, -0.5f, z}, {}, {12, 1, 20}), track, {{3, 5}, {0, 0}, Pattern::Tiles}));
        out.of(Shape::Box).push_back(makeSolid(Mat4::trs({-6.25f, 0, z}, {}, {0.5f, 1, 20}), rim));
        out.of(Shape::Box).push_back(makeSolid(Mat4::trs({6.25f, 0, z}, {}, {0.5f, 1, 20}), rim));
    }
    const pf::Color followerColor{0.25f, 0.5f, 0.95f, 1}, queenColor{0.95f, 0.2f, 0.6f, 1};
    poseFigure({Mat4::trs({0, 0, 0}, {}, {1.3f, 1.3f, 1.3f}), queenColor, seconds, Pose::Walk}, out);
    // Rings like the crowd's formation: each ring holds more slots the farther out it is.
    int placed = 0;
    for (int ring = 1; placed < followers; ++ring) {
        float radius = 0.75f * float(ring);
        // Slots are about 0.7 apart along the ring, rounded down: ring 1 has radius 0.75 and 6
        // slots, ring 2 has radius 1.5 and 13. The outermost ring may stay partly filled.
        int slots = int(2 * pf::kPi * radius / 0.7f);
        for (int s = 0; s < slots && placed < followers; ++s, ++placed) {
            float a = 2 * pf::kPi * float(s) / float(slots);
            pf::Vec3 p{radius * std::sin(a), 0, radius * std::cos(a)};
            // Seven clock offsets, from 0 to 0.78 seconds, keep neighbours from running in step.
            poseFigure({Mat4::trs(p, {}, {0.6f, 0.6f, 0.6f}), followerColor, seconds + float(placed % 7) * 0.13f,
                        Pose::Run},
                       out);
        }
    }
    out.labels.push_back({std::to_string(followers), {0, 3.2f, 0}, 1.2f, {1, 1, 1, 1}});
    out.screen.push_back({ScreenItem::Kind::Rect, 0, 0, 4000, 90, {0, 0, 0, 0.35f}, "", 0, 0});
    out.screen.push_back({ScreenItem::Kind::Text, 40, 45, 0, 0, {1, 1, 1, 1}, "LEVEL 1", 40, 0});
}

}  // namespace app::gfx
