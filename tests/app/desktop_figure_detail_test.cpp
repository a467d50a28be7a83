// Far figures drawn simpler, seen in pictures: a field of walkers from near the eye to far up
// the view, drawn once in full and once with the far ones simpler, offscreen on whatever GL the
// machine has (skipped where none can be made).
#include <gtest/gtest.h>

#ifdef RETINUE_HAS_DESKTOP
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/offscreen_canvas.h"

namespace {

using app::gfx::FigureLook;
using app::gfx::Mat4;

constexpr int kWidth = 270, kHeight = 480;
constexpr int kColumns = 20, kRows = 48, kFullRows = 16, kBlendRows = 6;
constexpr float kColumnStep = 0.7f, kRowStep = 0.75f, kNearestZ = -9;

// Walkers in rows across the view, the nearest row first, each at its own moment of the walk.
app::gfx::Picture field(bool withTwins = false) {
    app::gfx::Picture p;
    p.camera.eye = {0, 14, -13};
    p.camera.target = {0, 0, 7};
    p.camera.fovY = 110;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            const float x = (float(col) - 0.5f * (kColumns - 1)) * kColumnStep + (row % 2) * 0.3f;
            const float z = kNearestZ + float(row) * kRowStep;
            FigureLook f{Mat4::trs({x, 0, z}, {}, {1, 1, 1}), {0.22f, 0.45f, 0.95f, 1},
                         float((row * kColumns + col) * 37 % 100) / 100.f * 1.25f, app::gfx::Pose::Walk};
            p.figures.push_back(f);
            if (withTwins) {  // a second one a hair behind, as on a crowd's crowded rings
                f.root = Mat4::trs({x + 0.01f, 0, z + 0.01f}, {}, {1, 1, 1});
                p.figures.push_back(f);
            }
        }
    return p;
}

struct Shot {
    std::vector<unsigned char> rgba;
    std::size_t parts = 0;
};

class FigureDetailPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        canvas_ = app::gfx::OffscreenCanvas::create(kWidth, kHeight, error).release();
    }
    static void TearDownTestSuite() {
        delete canvas_;
        canvas_ = nullptr;
        SDL_Quit();
    }
    void SetUp() override {
        if (!canvas_) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    }

    // The picture drawn with far figures simpler or not; figures past the full rows ease over
    // the blend rows, with twins twice as many of each.
    static Shot draw(app::gfx::Picture picture, bool simpler, std::size_t perSpot = 1, float thinPixels = 1) {
        app::gfx::FigureDetail& detail = canvas_->renderer().figureDetail();
        detail.simpler = simpler;
        detail.fullFigures = kFullRows * kColumns * perSpot;
        detail.blendFigures = kBlendRows * kColumns * perSpot;
        detail.thinPixels = thinPixels;
        canvas_->draw(picture);
        canvas_->finish();
        return {canvas_->readPixels(), canvas_->renderer().stats().instances};
    }

    static inline app::gfx::OffscreenCanvas* canvas_ = nullptr;
};

// The screen row (from the top) where a point of the field shows.
int screenRow(const app::gfx::CameraView& cam, pf::Vec3 at) {
    const Mat4 viewProj = Mat4::perspective(cam.fovY, float(kWidth) / kHeight, cam.nearZ, cam.farZ) *
                          Mat4::lookAt(cam.eye, cam.target, cam.up);
    const float y = viewProj.at(1, 0) * at.x + viewProj.at(1, 1) * at.y + viewProj.at(1, 2) * at.z + viewProj.at(1, 3);
    const float w = viewProj.at(3, 0) * at.x + viewProj.at(3, 1) * at.y + viewProj.at(3, 2) * at.z + viewProj.at(3, 3);
    return std::clamp(int((0.5f - 0.5f * y / w) * kHeight), 0, kHeight - 1);
}

struct Rows {
    int top, bottom;  // screen rows, top inclusive, bottom exclusive
};

// Where figures cover the sky, compared between two pictures over some screen rows.
struct Coverage {
    int first = 0, second = 0, differing = 0, colourDiffers = 0;
};
Coverage compare(const Shot& a, const Shot& b, const Shot& empty, Rows rows) {
    auto covered = [&](const Shot& s, std::size_t i) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(s.rgba[i + c]) - int(empty.rgba[i + c])) > 8) return true;
        return false;
    };
    Coverage k;
    for (int y = rows.top; y < rows.bottom; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = (std::size_t(y) * kWidth + x) * 4;
            const bool ca = covered(a, i), cb = covered(b, i);
            k.first += ca;
            k.second += cb;
            k.differing += ca != cb;
            k.colourDiffers += !std::equal(&a.rgba[i], &a.rgba[i] + 3, &b.rgba[i]);
        }
    return k;
}

// Near the eye the crowd keeps its poses to the pixel; from the switch on the coverage of the
// sky by figures goes on without a seam, while far off they are drawn with fewer parts.
TEST_F(FigureDetailPictures, TheCrowdKeepsItsSilhouetteAcrossTheSwitch) {
    const app::gfx::Picture picture = field();
    app::gfx::Picture none = picture;
    none.figures.clear();
    const Shot empty = draw(none, false), full = draw(picture, false), simpler = draw(picture, true);
    const auto& cam = picture.camera;
    auto feetOf = [&](int row, float ahead = 0) {
        return screenRow(cam, {0, 0, kNearestZ + float(row) * kRowStep - ahead});
    };

    // Below where the first eased row's feet can reach, only full figures show.
    const Coverage nearRows = compare(full, simpler, empty, {feetOf(kFullRows + 1, 0.6f), kHeight});
    EXPECT_GT(nearRows.first, kWidth * 10);
    EXPECT_EQ(nearRows.colourDiffers, 0) << "the near crowd is drawn as before";

    // Over the rows of figures around the switch, the silhouettes nearly agree (drawn straight
    // in the far form from the switch on, without the blend, five times as many pixels differ).
    const Rows aroundSwitch{feetOf(kFullRows + 3), feetOf(kFullRows - 2)};
    const Coverage band = compare(full, simpler, empty, aroundSwitch);
    ASSERT_GT(band.first, 500);
    EXPECT_LT(band.differing, band.first / 50) << band.differing << " of " << band.first << " pixels differ";
    // Screen row by screen row, the two pictures' coverage keeps step: no gap opens at the switch.
    for (int y = aroundSwitch.top; y < aroundSwitch.bottom; y += 4) {
        const Coverage rows = compare(full, simpler, empty, {y, y + 4});
        EXPECT_LE(std::abs(rows.first - rows.second), 1 + rows.first / 8) << "screen rows " << y << "-" << y + 4;
    }

    // Far off the figures stand in a shared pose without arms: fewer parts, much the same ground covered.
    const Coverage far = compare(full, simpler, empty, {feetOf(kRows - 1), feetOf(kFullRows + kBlendRows + 2)});
    EXPECT_GT(far.differing, 0);
    EXPECT_NEAR(double(far.second) / far.first, 1., 0.15);
    EXPECT_LE(simpler.parts + 2 * kColumns * (kRows - kFullRows - kBlendRows), full.parts) << "two parts fewer each";
}

// Two far figures a hair apart show as one; the nearer is drawn, the other left out.
TEST_F(FigureDetailPictures, FarTwinsOnOneSpotAreDrawnOnce) {
    const app::gfx::Picture twins = field(true);
    const Shot thinned = draw(twins, true, 2), all = draw(twins, true, 2, 0);
    const std::size_t farFigures = 2 * kColumns * (kRows - kFullRows - kBlendRows);
    EXPECT_LE(thinned.parts + 4 * farFigures / 2 * 9 / 10, all.parts) << "most far twins left out";
    const Rows farRows{0, screenRow(twins.camera, {0, 0, kNearestZ + float(kFullRows + kBlendRows + 1) * kRowStep})};
    app::gfx::Picture none = twins;
    none.figures.clear();
    const Coverage k = compare(all, thinned, draw(none, false), farRows);
    ASSERT_GT(k.first, 500);
    EXPECT_LT(k.differing, k.first / 50) << k.differing << " of " << k.first << " pixels differ";
}

}  // namespace

#else

TEST(FigureDetailPictures, NeedTheDesktopFrontEnd) { GTEST_SKIP() << "built without the desktop front end"; }

#endif
