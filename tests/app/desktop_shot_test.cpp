// `retinue shot` end to end: the program runs a scene headless, draws one frame offscreen and
// writes a PNG; the pictures are checked for what should be where, by colour.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#ifdef RETINUE_HAS_DESKTOP
#include <SDL2/SDL.h>

#include "app/desktop/offscreen_canvas.h"
#endif
#include "tests/app/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    float r, g, b;
};

struct Region {  // fractions of the picture, top left (x0, y0) to bottom right (x1, y1)
    float x0, y0, x1, y1;
};

// Pixels run row by row from the top left, three bytes each.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    static std::optional<Picture> load(const fs::path& file) {
        int w = 0, h = 0, n = 0;
        // The final 3 asks for RGB whatever the file holds, so the size below does not depend on
        // n, the file's own channel count.
        unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 3);
        if (!data) return std::nullopt;
        // The vector copies the pixels, so stb's buffer can be freed before returning.
        Picture p{w, h, std::vector<unsigned char>(data, data + std::size_t(w) * h * 3)};
        stbi_image_free(data);
        return p;
    }
    // x and y must lie inside the picture. In one 540 wide, pixel (2, 1) starts at byte (540 + 2)
    // * 3 = 1626.
    Rgb at(int x, int y) const {
        const unsigned char* p = &rgb[(std::size_t(y) * width + x) * 3];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    }
};

// Lit, shaded and fogged, a material keeps its hue and saturation, and its brightness stays
// within a band around its own: compare direction in colour space, then brightness.
bool looksLike(Rgb pixel, Rgb material) {
    const float pl = std::sqrt(pixel.r * pixel.r + pixel.g * pixel.g + pixel.b * pixel.b);
    const float ml = std::sqrt(material.r * material.r + material.g * material.g + material.b * material.b);
    // Near black there is no direction to compare, and the division below would be by almost
    // nothing.
    if (pl < 1e-3f) return false;
    const float cosine = (pixel.r * material.r + pixel.g * material.g + pixel.b * material.b) / (pl * ml);
    // A cosine of 0.985 allows about 10 degrees between the colours. The stage's track has length
    // 0.66, so pixels from about 0.30 to 0.86 pass; at half brightness, 0.33, it still counts.
    return cosine > 0.985f && pl > 0.45f * ml && pl < 1.3f * ml;
}

// The far edges are left out: on 540x960 a region of full width down to 0.25 covers rows 0 to 239,
// 129600 pixels. An empty picture gives 0, so a failed shot fails the at-least checks instead of
// reading out of range.
float share(const Picture& p, Region r, Rgb material) {
    int hits = 0, total = 0;
    for (int y = int(r.y0 * p.height); y < int(r.y1 * p.height); ++y)
        for (int x = int(r.x0 * p.width); x < int(r.x1 * p.width); ++x, ++total)
            if (looksLike(p.at(x, y), material)) ++hits;
    return total ? float(hits) / float(total) : 0.f;
}

// Mean x of the material's pixels in the region, as a fraction of the picture's width; -1 when none.
float meanX(const Picture& p, Region r, Rgb material) {
    double sum = 0;
    int hits = 0;
    for (int y = int(r.y0 * p.height); y < int(r.y1 * p.height); ++y)
        for (int x = int(r.x0 * p.width); x < int(r.x1 * p.width); ++x)
            if (looksLike(p.at(x, y), material)) sum += (x + 0.5) / p.width, ++hits;
    return hits ? float(sum / hits) : -1.f;
}

// Where a material shows: the bounding box of its pixels, and how many there are.
struct Spot {
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return count ? right - left + 1 : 0; }
    int height() const { return count ? bottom - top + 1 : 0; }
};

Spot spotOf(const Picture& p, Rgb material, Region r = {0, 0, 1, 1}) {
    Spot s;
    for (int y = int(r.y0 * p.height); y < int(r.y1 * p.height); ++y)
        for (int x = int(r.x0 * p.width); x < int(r.x1 * p.width); ++x)
            if (looksLike(p.at(x, y), material)) {
                ++s.count;
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
                s.top = std::min(s.top, y);
                s.bottom = std::max(s.bottom, y);
            }
    return s;
}

// The share of one row's pixels that show the material.
float rowShare(const Picture& p, int y, Rgb material) {
    int hits = 0;
    for (int x = 0; x < p.width; ++x) hits += looksLike(p.at(x, y), material) ? 1 : 0;
    return float(hits) / float(p.width);
}

struct ProgramRun {
    int status = -1;
    std::string errors;
};

// Quotes an argument for the shell, so paths with spaces stay whole; the text must not contain a
// single quote.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

class ShotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("retinue_shot_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "content" / "scenes");
        fs::create_directories(dir_ / "content" / "templates");
        fs::create_directories(dir_ / "content" / "sounds");
        std::ofstream(dir_ / "content" / "scenes" / "Stage.json") << kStage;
        std::ofstream(dir_ / "content" / "scenes" / "SawAhead.json") << kSawAhead;
        // The game's own saw stand, so that its look is what is tested.
        fs::copy_file(fs::path(RETINUE_CONTENT_DIR) / "templates" / "SawStand.json",
                      dir_ / "content" / "templates" / "SawStand.json");
        std::ofstream(dir_ / "steer_right.txt") << kSteerRight;
        // A short drag, well inside the track's edges, once on the scripts' screen and once on a half-size one.
        std::ofstream(dir_ / "nudge_right.txt") << "0.2 down 540 1400\n0.4 move 570 1400\n4.0 up 570 1400\n";
        std::ofstream(dir_ / "nudge_right_half.txt") << "0.2 down 270 700\n0.4 move 285 700\n4.0 up 285 700\n";
        std::ofstream(dir_ / "press.txt") << "0.5 down 540 1400\n0.6 up 540 1400\n";
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void SetUp() override {
        if (!glAvailable()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    }

    static bool glAvailable() {
#ifdef RETINUE_HAS_DESKTOP
        // Being static, the attempt is made once and its answer kept for the later tests in this
        // process.
        static const bool ok = [] {
            std::string error;
            bool made = app::gfx::OffscreenCanvas::create(16, 16, error) != nullptr;
            SDL_Quit();
            return made;
        }();
        return ok;
#else
        return false;
#endif
    }

    // Runs `retinue ARGS`, with the stage's content folder when `ownContent`.
    static ProgramRun retinue(const std::string& args, bool ownContent = false) {
        // Each run overwrites this file, so it has to be read before the next run starts.
        const fs::path err = dir_ / "stderr.txt";
        // Set in front of the command, the variable reaches that one run only; without it the
        // program uses its usual content.
        std::string cmd = ownContent ? "RETINUE_CONTENT=" + quoted((dir_ / "content").string()) + " " : "";
        cmd += quoted(RETINUE_BINARY) + " " + args + " --data-dir " + quoted((dir_ / "data").string()) +
               " >/dev/null 2>" + quoted(err.string());
        ProgramRun run;
        int raw = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code, so it is decoded; anything but a
        // normal exit becomes -1.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(err);
        run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

    static Picture shot(const std::string& scene, double at, const std::string& extra = "", bool ownContent = false,
                        int width = 540, int height = 960) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const fs::path out = dir_ / (scene + "_" + std::to_string(int(at * 1000)) + "_" + size + ".png");
        ProgramRun run = retinue("shot --scene " + scene + " --at " + std::to_string(at) + " --out " + quoted(out.string()) +
                              " --size " + size + " " + extra,
                          ownContent);
        EXPECT_EQ(run.status, 0) << run.errors;
        auto p = Picture::load(out);
        EXPECT_TRUE(p) << "no PNG at " << out;
        if (!p) return {};
        EXPECT_EQ(p->width, width);
        EXPECT_EQ(p->height, height);
        return *p;
    }

    static inline fs::path dir_;

    // A stage of our own: a dark green track, a magenta figure walking on it, a camera behind.
    static constexpr const char* kStage = R"({"objects": [
      {"name": "Track", "components": [{"type": "Renderer", "shape": "box", "color": [0.2, 0.55, 0.3],
        "texture": "checker", "textureTiling": [4, 30], "size": [8, 1, 60], "center": [0, -0.5, 25]}]},
      {"name": "Queen", "position": [0, 0, 2], "components": [
        {"type": "Renderer", "shape": "figure", "color": [0.95, 0.2, 0.6], "size": [0.5, 1.8, 0.5], "center": [0, 0.9, 0]},
        {"type": "AnimationPlayer", "state": "walk"}]},
      {"name": "Left", "position": [-2.5, 1, 5], "components": [
        {"type": "Renderer", "shape": "capsule", "color": [1.0, 0.8, 0.1], "size": [1, 2, 1]}]},
      {"name": "VCam", "components": [{"type": "VirtualCamera", "follow": "/Queen", "followOffset": [0, 5, -7],
        "lookAt": "/Queen", "lookAtOffset": [0, 0.5, 5], "fieldOfView": 60}]}
    ]})";
    // The game's saw stand 30 units ahead of a standing figure, seen from where the gameplay
    // camera looks.
    static constexpr const char* kSawAhead = R"({"objects": [
      {"name": "Track", "components": [{"type": "Renderer", "shape": "box", "color": [0.2, 0.55, 0.3],
        "size": [17.52, 1, 80], "center": [0, -0.5, 30]}]},
      {"name": "Queen", "components": [
        {"type": "Renderer", "shape": "figure", "color": [0.95, 0.2, 0.6], "size": [0.5, 1.8, 0.5], "center": [0, 0.9, 0]}]},
      {"template": "SawStand", "name": "Saw", "position": [0, 0, 30]},
      {"name": "VCam", "components": [{"type": "VirtualCamera", "follow": "/Queen", "followOffset": [0, 14, -13],
        "lookAt": "/Queen", "lookAtOffset": [0, 0, 7], "fieldOfView": 60}]}
    ]})";
    // On the scripts' 1080 pixel wide screen, whatever the picture's size: the first touch
    // starts the run, the drag steers right into the Sandbox's multiply gate.
    static constexpr const char* kSteerRight = "0.2 down 540 1400\n0.4 move 580 1400\n0.6 move 630 1400\n4.0 up 630 1400\n";
};

const Rgb kStageTrack{0.2f, 0.55f, 0.3f}, kStageQueen{0.95f, 0.2f, 0.6f}, kStageCapsule{1.0f, 0.8f, 0.1f};
const Rgb kSandboxTrack{0.82f, 0.84f, 0.9f}, kSandboxQueen{1.0f, 0.78f, 0.2f}, kFollower{0.22f, 0.45f, 0.95f};
const Rgb kBadge{0.4f, 0.1f, 0.5f}, kSawTeeth{1.0f, 0.3f, 0.12f};

struct Expectation {
    const char* what;
    Rgb material;
    Region region;
    float atLeast;  // share of the region's pixels
};

// The thresholds differ because the track should fill most of its region, while the figure and the
// capsule cover only a small part of theirs.
TEST_F(ShotTest, StageShowsTrackFigureAndShapesWhereTheCameraPutsThem) {
    const Picture p = shot("Stage", 0.5, "", true);
    const Expectation cases[] = {
        {"track below the figure", kStageTrack, {0.3f, 0.75f, 0.7f, 0.95f}, 0.6f},
        {"figure in the middle", kStageQueen, {0.4f, 0.45f, 0.6f, 0.8f}, 0.03f},
        {"capsule on the left", kStageCapsule, {0.0f, 0.35f, 0.35f, 0.65f}, 0.03f},
    };
    for (const Expectation& e : cases) {
        EXPECT_GE(share(p, e.region, e.material), e.atLeast) << e.what;
    }
    // Nothing of the figure's colour far from it: the picture is not simply that colour.
    EXPECT_LT(share(p, {0.0f, 0.0f, 1.0f, 0.3f}, kStageQueen), 0.001f);
    EXPECT_LT(share(p, {0.0f, 0.0f, 1.0f, 0.2f}, kStageTrack), 0.01f) << "the sky is drawn above the track";
}

TEST_F(ShotTest, SandboxStartShowsTheTrackAndTheQueenInTheMiddle) {
    const Picture p = shot("Sandbox", 0.5);
    EXPECT_GE(share(p, {0.3f, 0.7f, 0.7f, 0.9f}, kSandboxTrack), 0.5f) << "track in the lower middle";
    EXPECT_GE(share(p, {0.4f, 0.45f, 0.6f, 0.7f}, kSandboxQueen), 0.005f) << "queen in the middle";
    // Without this, a picture filled with the queen's colour would pass the check above.
    EXPECT_LT(share(p, {0.0f, 0.0f, 1.0f, 0.25f}, kSandboxQueen), 0.001f);
}

TEST_F(ShotTest, SandboxCrowdGrowsOnScreenAfterTheMultiplyGate) {
    // Both shots are separate runs from the start with the same input script, so they show two
    // moments of the same steered run.
    const std::string steer = "--input " + quoted((dir_ / "steer_right.txt").string());
    const Region crowd{0.3f, 0.45f, 1.0f, 0.85f};
    const Picture before = shot("Sandbox", 1.5, steer);
    const Picture after = shot("Sandbox", 3.0, steer);
    // This region begins at 0.55, right of the middle, where the queen is looked for when nothing
    // steers her.
    EXPECT_GE(share(after, {0.55f, 0.45f, 0.85f, 0.65f}, kSandboxQueen), 0.003f) << "queen steered right";
    const float b = share(before, crowd, kFollower), a = share(after, crowd, kFollower);
    // Needed beside the ratio below: if no follower showed before, b would be 0 and a single
    // matching pixel would satisfy it.
    EXPECT_GT(a, 0.02f);
    EXPECT_GT(a, 1.8f * b) << "followers' share of the picture before " << b << ", after " << a;
}

// A script's pixels are the run's screen, not the picture's: the same drag steers the queen to
// the same place in a small picture as in a large one (and as `retinue run` plays it).
TEST_F(ShotTest, AScriptSteersTheSameWhateverThePictureSize) {
    const std::string steer = "--input " + quoted((dir_ / "nudge_right.txt").string());
    const std::string half = "--screen 540x960 --input " + quoted((dir_ / "nudge_right_half.txt").string());
    const Region band{0.f, 0.4f, 1.f, 0.7f};  // the queen's height on screen
    const float large = meanX(shot("Sandbox", 1.5, steer, false, 540, 960), band, kSandboxQueen);
    EXPECT_GT(large, 0.52f) << "queen steered right";
    struct Case {
        const char* what;
        std::string input;
        int width, height;
    } cases[] = {
        {"the same script in a smaller picture", steer, 270, 480},
        {"a 540 wide script on its own 540 wide screen", half, 270, 480},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(meanX(shot("Sandbox", 1.5, c.input, false, c.width, c.height), band, kSandboxQueen), large, 0.03f) << c.what;
    }
}

// The count badge floats clear of the queen's head: all of her shows under it.
TEST_F(ShotTest, TheQueenShowsWholeUnderHerCountBadge) {
    const Picture p = shot("Sandbox", 2.4, "--input " + quoted((dir_ / "steer_right.txt").string()));
    const Region nearHalf{0, 0.45f, 1, 1};  // the saw stand up the track is yellow too
    const Spot queen = spotOf(p, kSandboxQueen, nearHalf), badge = spotOf(p, kBadge);
    ASSERT_GT(queen.count, 100);
    ASSERT_GT(badge.count, 100) << "the crowd has a badge by now";
    // Seen from the side of the crowd the badge stands off her a little; it is still hers.
    EXPECT_LT(std::abs((badge.left + badge.right) - (queen.left + queen.right)) / 2, 2 * badge.width());
    // Her head sits on the body's colour; leave it a quarter of her height.
    const int headTop = queen.top - queen.height() / 4;
    EXPECT_LT(badge.bottom, headTop) << "badge rows " << badge.top << "-" << badge.bottom << ", queen rows "
                                     << queen.top << "-" << queen.bottom;
}

// From 30 units away the blade shows face on, its teeth a ring as tall as it is wide.
TEST_F(ShotTest, ASawBladeShowsFaceOnFromThirtyUnitsAway) {
    const Picture p = shot("SawAhead", 0.2, "", true);
    const Spot teeth = spotOf(p, kSawTeeth, {0.3f, 0, 0.7f, 0.6f});  // the posts' red caps stand further out
    EXPECT_GE(teeth.count, 150);
    EXPECT_GE(teeth.width(), 40);
    EXPECT_GE(teeth.height(), 0.6f * float(teeth.width())) << "an edge-on blade is a flat line";
    EXPECT_LT(teeth.bottom, p.height / 2) << "ahead of the figure, up the track";
}

// A landscape window sees the same angle across as the portrait one: the track takes the same
// share of the frame's width where the figure stands, not a third of it as a wider view would.
TEST_F(ShotTest, ALandscapeWindowShowsTheSameTrackAcrossAsThePortraitOne) {
    const Picture portrait = shot("Stage", 0.5, "", true);
    const Picture landscape = shot("Stage", 0.5, "", true, 1280, 720);
    auto trackShareAtFeet = [](const Picture& p) {
        const Spot figure = spotOf(p, kStageQueen);
        EXPECT_GT(figure.count, 20);
        return rowShare(p, std::min(p.height - 1, figure.bottom + 2), kStageTrack);
    };
    const float port = trackShareAtFeet(portrait), land = trackShareAtFeet(landscape);
    ASSERT_GT(port, 0.2f);
    EXPECT_NEAR(land / port, 1.f, 0.1f) << "portrait " << port << ", landscape " << land;
}

TEST_F(ShotTest, RefusesBadArgumentsAndMissingScenes) {
    const fs::path out = dir_ / "never.png";
    struct Case {
        std::string args;
        int status;
        const char* mentions;
    } cases[] = {
        {"shot --at 1 --out " + quoted(out.string()), 2, "--scene"},
        {"shot --scene Stage --at 1 --out " + quoted(out.string()) + " --size 12by4", 2, "WxH"},
        {"shot --scene Stage --at -1 --out " + quoted(out.string()), 2, "--at"},
        {"shot --scene Stage --at 1 --out " + quoted(out.string()) + " --screen 0x10", 2, "--screen"},
        {"shot --scene NoSuchScene --at 0.1 --out " + quoted(out.string()), 1, "NoSuchScene"},
    };
    for (const Case& c : cases) {
        ProgramRun run = retinue(c.args, true);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.mentions), std::string::npos) << c.args << "\n" << run.errors;
    }
    EXPECT_FALSE(fs::exists(out));
}

// Not part of the fixture, so it also runs where no GL context can be made.
TEST(PlayWithoutDisplay, SaysSoAndNamesTheHeadlessRunner) {
    const fs::path err = fs::temp_directory_path() / ("retinue_play_" + std::to_string(::getpid()) + ".txt");
    // Removing the display variables makes the result the same on a desktop as on a machine
    // without one; SDL_VIDEODRIVER goes too, as it could select a driver that needs no display.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + quoted(RETINUE_BINARY) +
                            " play >/dev/null 2>" + quoted(err.string());
    const int raw = std::system(cmd.c_str());
    std::ifstream in(err);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(err);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_NE(said.find("retinue run"), std::string::npos) << said;
    // One newline means that the whole message is a single line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace

// ---- walls and bridges, in the sample scenes of the real content ----

const Rgb kBlockRed{0.86f, 0.42f, 0.32f}, kBlockOchre{0.95f, 0.72f, 0.36f}, kBlockPlum{0.72f, 0.3f, 0.38f};
const Rgb kRail{0.55f, 0.35f, 0.2f};

float blockShare(const Picture& p, Region r) {
    return share(p, r, kBlockRed) + share(p, r, kBlockOchre) + share(p, r, kBlockPlum);
}

TEST_F(ShotTest, AWallStandsInFrontOfTheCrowdAndFliesApartWhenBroken) {
    const std::string press = "--input " + quoted(std::string(RETINUE_CONTENT_DIR) + "/scripts/wall_sample.txt");
    const Region wall{0.32f, 0.26f, 0.68f, 0.4f}, wallCrowd{0.35f, 0.42f, 0.65f, 0.55f};
    const Region farLeft{0.0f, 0.1f, 0.2f, 0.3f}, farRight{0.8f, 0.1f, 1.0f, 0.3f};
    const Picture intact = shot("WallSample", 1.6, press);
    EXPECT_GE(blockShare(intact, wall), 0.6f) << "the wall's blocks in their colours ahead";
    EXPECT_GE(share(intact, wallCrowd, kFollower), 0.02f) << "the crowd before it";
    EXPECT_LT(blockShare(intact, farLeft) + blockShare(intact, farRight), 0.01f);
    const Picture broken = shot("WallSample", 3.3, press);
    EXPECT_GE(blockShare(broken, farLeft), 0.03f) << "blocks thrown out to the left";
    EXPECT_GE(blockShare(broken, farRight), 0.03f) << "and to the right";
}

TEST_F(ShotTest, AHalfBuiltBridgeShowsItsRailsAndPlanksOfFollowers) {
    const std::string press = "--input " + quoted(std::string(RETINUE_CONTENT_DIR) + "/scripts/bridge_sample.txt");
    // Ahead of the crowd, along the right rail, where the planks lie.
    const Region planks{0.5f, 0.45f, 0.62f, 0.55f};
    const Region railLeft{0.33f, 0.47f, 0.45f, 0.7f}, railRight{0.55f, 0.47f, 0.67f, 0.7f};
    const Picture before = shot("BridgeSample", 2.6, press);
    const Picture building = shot("BridgeSample", 3.4, press);
    EXPECT_LT(share(before, planks, kFollower), 0.005f) << "nothing there before the queen feeds it";
    EXPECT_GE(share(building, planks, kFollower), 0.02f) << "followers lying on the planks";
    EXPECT_GE(share(building, railLeft, kRail), 0.01f);
    EXPECT_GE(share(building, railRight, kRail), 0.01f);
}

// The boss arena once the crowd has merged: the strength bar stands beside the grown queen, its
// fan red at the ends and green in the middle, its arrow swinging over it.
TEST_F(ShotTest, TheStrengthBarIsOnScreenBesideTheGrownQueen) {
    const std::string press = "--input " + quoted((dir_ / "press.txt").string());
    const Picture p = shot("BossTrial", 8.2, press);
    const Region bar{0.15f, 0.15f, 0.55f, 0.45f};
    EXPECT_GE(share(p, bar, {0.9f, 0.2f, 0.2f}), 0.01f) << "the fan's red ends";
    EXPECT_GE(share(p, bar, {0.2f, 0.85f, 0.3f}), 0.003f) << "the fan's green middle";
    EXPECT_GE(share(p, {0.5f, 0.1f, 1.0f, 0.6f}, kSandboxQueen), 0.05f) << "the grown queen beside it";
}

// The pyramid of ten climbing the finish steps: followers one above the other, the queen on top.
TEST_F(ShotTest, APyramidOfTenStandsOnTheStepsWithTheQueenOnTop) {
    const std::string press = "--input " + quoted((dir_ / "press.txt").string());
    const Picture p = shot("PyramidTrial", 4.4, press);
    EXPECT_GE(share(p, {0.3f, 0.3f, 0.7f, 0.75f}, kFollower), 0.01f) << "followers in the middle";
    EXPECT_GE(share(p, {0.3f, 0.1f, 0.7f, 0.3f}, kSandboxQueen), 0.003f) << "the queen above them";
    EXPECT_LT(share(p, {0.3f, 0.75f, 0.7f, 1.0f}, kSandboxQueen), 0.001f) << "and not below";
}

// `retinue shot` plays the stored level but stores nothing, and it ends when it is told to.
TEST_F(ShotTest, APictureOfALevelChangesNothingInTheDataFolder) {
    testsupport::TempDir temp{"shotdata"};
    const fs::path data = temp.path() / "data";
    fs::create_directories(data);
    const std::string before = "{\"level\": 27, \"diamond\": 94}\n";
    std::ofstream(data / "settings.json") << before;
    const fs::path press = temp.path() / "press.txt";
    std::ofstream(press) << "0.1 down 270 700\n0.2 up 270 700\n";
    const auto ran = app_test::runRetinue({"shot", "--scene", "Level5", "--at", "2", "--input", press.string(),
                                           "--out", (temp.path() / "a.png").string(), "--data-dir", data.string()});
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::ifstream in(data / "settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(data)) entries += e.path().filename() == "settings.json" ? 1 : 100;
    EXPECT_EQ(entries, 1u);  // no analytics, no temporary file
}

TEST_F(ShotTest, ALongShotEndsOnSigterm) {
    testsupport::TempDir temp{"shotdata"};
    const fs::path data = temp.path() / "data";
    const pid_t child = fork();
    if (child == 0) {
        const std::string out = (temp.path() / "never.png").string();
        const std::string dir = data.string();
        execl(RETINUE_BINARY, RETINUE_BINARY, "shot", "--scene", "Level1", "--at", "86000", "--out", out.c_str(),
              "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 100 && done == 0; ++i) {
        done = waitpid(child, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "shot went on for 5 s after SIGTERM";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}
