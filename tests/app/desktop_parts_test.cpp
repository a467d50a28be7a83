// The desktop front end's pieces that need no GL: poses from state names, the posed figure's
// shape, the primary pointer from mouse and touch, and the one-shot mixer.
#include <gtest/gtest.h>

#ifdef RETINUE_HAS_DESKTOP
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/desktop/figure_poser.h"
#include "app/desktop/pointer_events.h"
#include "app/desktop/view_angle.h"
#include "app/desktop/voice_mixer.h"
#include "app/desktop/window_keys.h"

namespace {

using app::gfx::Pose;

// The rows hold names that contain more than one telling part, so the order in which the
// substrings are tried matters: "bridge_pose" contains "pose" but must give Plank, not Proud, and
// "fight_idle" must give Fighting although it ends like "queen_idle". Capitals vary too, as in
// "Running" and "swingSit". An unknown or empty name falls back to Stand.
TEST(FigurePoses, ChosenBySubstringOfTheStateName) {
    const struct {
        const char* state;
        Pose pose;
    } cases[] = {
        {"walk_sexy", Pose::Walk},   {"run", Pose::Run},           {"Running", Pose::Run},
        {"bridge_pose", Pose::Plank}, {"pose", Pose::Proud},       {"breakWall", Pose::Thrown},
        {"jatuh", Pose::Falling},    {"fight_idle", Pose::Fighting}, {"dead", Pose::Dead},
        {"hail", Pose::Cheering},    {"dance2", Pose::Dancing},    {"sad", Pose::Sad},
        {"kick", Pose::Kick},        {"queen_idle", Pose::Stand},  {"", Pose::Stand},
        {"queen_sit", Pose::Sit},    {"queen_swingSit", Pose::Sit},
    };
    for (const auto& c : cases) EXPECT_EQ(app::gfx::poseFromState(c.state), c.pose) << c.state;
}

struct Extent {
    // Starts inside out, lowest at the largest float and highest at its negative, so the first
    // point measured replaces both. The second member is computed from the first, so their order
    // of declaration must stay.
    pf::Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    pf::Vec3 hi{-lo.x, -lo.y, -lo.z};
    pf::Vec3 size() const { return hi - lo; }
};

// The space the figure's parts take (their centres and ends), standing at the origin facing +z.
Extent posedExtent(Pose pose) {
    app::gfx::Picture picture;
    app::gfx::poseFigure({app::gfx::Mat4{}, {1, 0, 0, 1}, 0.3f, pose}, picture);
    Extent e;
    for (const auto& s : picture.of(app::gfx::Shape::Capsule))
        for (float end : {-0.5f, 0.f, 0.5f}) {
            // The rows are a 3x4 matrix, row by row: entries 1, 5 and 9 are the capsule's own y
            // axis and 3, 7 and 11 its centre. An end of 0 gives the centre, ±0.5 the two tips of
            // the axis. Thickness is not counted, so the limits in the test below are for centre
            // lines.
            const pf::Vec3 p{s.rows[1] * end + s.rows[3], s.rows[5] * end + s.rows[7], s.rows[9] * end + s.rows[11]};
            e.lo = {std::min(e.lo.x, p.x), std::min(e.lo.y, p.y), std::min(e.lo.z, p.z)};
            e.hi = {std::max(e.hi.x, p.x), std::max(e.hi.y, p.y), std::max(e.hi.z, p.z)};
        }
    return e;
}

TEST(FigurePoses, StandUpLieAcrossTheBridgeOrFlatOnTheBack) {
    const Extent stand = posedExtent(Pose::Stand), plank = posedExtent(Pose::Plank), dead = posedExtent(Pose::Dead);
    EXPECT_GT(stand.size().y, 1.4f);
    EXPECT_LT(stand.size().x, 0.8f);
    EXPECT_GT(stand.lo.y, -0.05f) << "stands on its origin";
    // A plank lies across the track (along x), low, so followers can walk over it.
    EXPECT_GT(plank.size().x, 1.6f);
    EXPECT_LT(plank.hi.y, 0.6f);
    EXPECT_LT(plank.size().z, 0.6f);
    // A dead follower lies along the track.
    EXPECT_GT(dead.size().z, 1.4f);
    EXPECT_LT(dead.hi.y, 0.6f);
    // The lambda is called on the spot, so the count is of one default figure in a picture of its
    // own.
    EXPECT_EQ(std::size_t(6), [] {
        app::gfx::Picture p;
        app::gfx::poseFigure({}, p);
        return p.solidCount();
    }()) << "torso, head, two arms, two legs";
}

// A nonzero device id lets a test imitate the mouse events SDL makes up from touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's window
// coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(PrimaryPointer, LeftButtonAndFirstFingerOnly) {
    using Kind = pf::PointerEvent::Kind;
    // One translator serves the whole test, as it remembers which button or finger holds the
    // pointer from one event to the next. The mouse goes through the scale, 100, 200 becoming 200,
    // 400. Fingers go through the drawable size: 0.5 of 1080 is 540 and 0.25 of 1920 is 480.
    app::PointerTranslator t;
    t.setScale(2, 2);  // a high-density window: points to pixels
    t.setDrawableSize(1080, 1920);
    auto down = t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, Kind::Down);
    EXPECT_EQ(down->position, (pf::Vec2{200, 400}));
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1)));
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)))
        << "touches arrive once, as fingers";
    // The button is let go before the touches begin, so finger 7 finds no pointer held.
    ASSERT_TRUE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200)));

    auto first = t.translate(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, Kind::Down);
    EXPECT_EQ(first->position, (pf::Vec2{540, 480}));
    EXPECT_FALSE(t.translate(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f))) << "a second finger is not the pointer";
    EXPECT_FALSE(t.translate(finger(SDL_FINGERMOTION, 8, 0.2f, 0.1f)));
    auto moved = t.translate(finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, Kind::Move);
    EXPECT_FALSE(t.translate(finger(SDL_FINGERUP, 8, 0.2f, 0.1f)));
    auto up = t.translate(finger(SDL_FINGERUP, 7, 0.6f, 0.25f));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, Kind::Up);
    EXPECT_TRUE(t.translate(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f))) << "after the first lifts, the next finger leads";
}

// The pointer held when the game pauses is let go where it was, and its own release later
// reaches nobody: the game never sees a drag that began before the pause end after it.
TEST(PrimaryPointer, PausingLetsGoOfAHeldPointerOnce) {
    using Kind = pf::PointerEvent::Kind;
    app::PointerTranslator t;
    EXPECT_FALSE(t.release()) << "nothing held";
    ASSERT_TRUE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)));
    // The move shifts the held position, so the release below must report 30, 25 and not the press
    // at 10, 20. No scale has been set here, and the coordinates come through unchanged.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 25;
    ASSERT_TRUE(t.translate(move));
    auto up = t.release();
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, Kind::Up);
    EXPECT_EQ(up->position, (pf::Vec2{30, 25}));
    EXPECT_FALSE(t.release());
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 25)));
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A held key sends repeated key-down events. If those counted, holding P would switch the pause on
// and off for as long as it was down, so the repeated P must give None.
TEST(WindowKeys, EachKeyItsActionAndRepeatsNothing) {
    using A = app::WindowAction;
    struct Case {
        SDL_Event event;
        A action;
    } cases[] = {
        {key(SDLK_ESCAPE), A::TogglePause},  {key(SDLK_p), A::TogglePause},
        {key(SDLK_r), A::Restart},           {key(SDLK_m), A::ToggleMute},
        {key(SDLK_F11), A::ToggleFullscreen}, {key(SDLK_q), A::Quit},
        {key(SDLK_p, true), A::None},        {key(SDLK_x), A::None},
        {windowEvent(SDL_WINDOWEVENT_CLOSE), A::Quit},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), A::FocusLost},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), A::FocusLost},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), A::None},
    };
    for (const Case& c : cases) EXPECT_EQ(app::windowActionOf(c.event), c.action) << int(c.event.type);
    // SDL_QUIT is an event type of its own, not a window event, so it is checked apart from the
    // close button.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(app::windowActionOf(quit), A::Quit);
}

// Losing focus pauses and coming back does not resume: only the player does, or a restart.
TEST(WindowKeys, FocusLossPausesUntilThePlayerResumes) {
    using A = app::WindowAction;
    app::WindowState s;
    s.apply(A::FocusLost);
    EXPECT_TRUE(s.paused);
    s.apply(app::windowActionOf(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_TRUE(s.paused);
    s.apply(A::FocusLost);
    EXPECT_TRUE(s.paused) << "a second loss does not toggle";
    s.apply(A::TogglePause);
    EXPECT_FALSE(s.paused);
    // Pauses again so that the restart has a pause to clear.
    s.apply(A::TogglePause);
    s.apply(A::Restart);
    EXPECT_FALSE(s.paused);
    s.apply(A::ToggleMute);
    EXPECT_TRUE(s.muted);
    EXPECT_TRUE(s.open);
    s.apply(A::Quit);
    EXPECT_FALSE(s.open);
}

// Wider than the phone, the angle across stays the phone's; narrower, the angle up and down does.
TEST(ViewAngle, AWideWindowKeepsThePortraitAngleAcross) {
    // Turns the fitted vertical angle into the horizontal one: the tangent of half the angle grows
    // with width over height. For 60 degrees at 1080x1920, tan 30 is 0.577, times 0.5625 is 0.325,
    // about 36 degrees across. To keep that at 1280x720, the vertical angle has to drop to about
    // 20.7 degrees.
    auto across = [](float fovY, int w, int h) {
        const float rad = 3.14159265f / 180.f;
        return 2.f * std::atan(std::tan(app::gfx::fittedFieldOfView(fovY, w, h) * 0.5f * rad) * float(w) / float(h)) / rad;
    };
    for (float fov : {60.f, 101.f, 140.f}) {
        SCOPED_TRACE(fov);
        const float phone = across(fov, 1080, 1920);
        EXPECT_NEAR(across(fov, 1280, 720), phone, 0.01f);
        EXPECT_NEAR(across(fov, 1920, 1080), phone, 0.01f);
        EXPECT_NEAR(across(fov, 1000, 1000), phone, 0.01f);
        // 540x960 has the same 9:16 shape as the phone and 600x1400 is narrower still, so in both
        // the vertical angle must come back as it went in.
        EXPECT_FLOAT_EQ(app::gfx::fittedFieldOfView(fov, 540, 960), fov);
        EXPECT_FLOAT_EQ(app::gfx::fittedFieldOfView(fov, 600, 1400), fov) << "taller than the phone";
    }
}

// Samples are interleaved: with two channels, each left and right pair is one frame.
pf::SoundClip clip(int rate, int channels, std::vector<std::int16_t> samples) {
    pf::SoundClip c;
    c.name = "test";
    c.sampleRate = rate;
    c.channels = channels;
    c.samples = std::move(samples);
    return c;
}

TEST(OneShotMixer, OverlapsAtTheirVolumesAndEndsEachVoice) {
    app::VoiceMixer mixer;
    // Full scale is 32768, so 16384 reads as 0.5. This clip lasts 8 frames and the next one 2, as
    // its four samples are two stereo pairs.
    const auto longer = app::toStereo(clip(44100, 1, std::vector<std::int16_t>(8, 16384)), 44100);  // 0.5
    const auto shorter = app::toStereo(clip(44100, 2, {-8192, 8192, -8192, 8192}), 44100);       // -0.25 | 0.25
    mixer.add(longer, 0.5f);
    mixer.add(shorter, 1.0f);
    // Room for 4 stereo frames, so out[4] is the left side of the third frame, past the end of the
    // short clip. After this block the longer clip has 4 of its 8 frames left, which the second
    // block uses up.
    std::array<float, 8> out{};
    mixer.mix(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 0.25f - 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f + 0.25f);
    EXPECT_FLOAT_EQ(out[4], 0.25f) << "the short clip has ended";
    EXPECT_EQ(mixer.voices(), 1u);
    mixer.mix(out.data(), 4);
    EXPECT_EQ(mixer.voices(), 0u);
    mixer.mix(out.data(), 4);
    // The buffer is not cleared between calls, so a zero here means mix writes silence itself and
    // does not just add to what is there.
    EXPECT_FLOAT_EQ(out[7], 0.f) << "silence once everything has played";

    // 0.5 at volume 3 would be 1.5, beyond the range of the output.
    mixer.add(longer, 3.0f);
    mixer.mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 1.f) << "clamped, not wrapped";
}

TEST(OneShotMixer, ConvertsRateAndChannelsAndBoundsItsVoices) {
    // Three frames at half the rate become six, hence 12 samples. Index 2 is the left side of the
    // second output frame, halfway between 100 and 200 in the source. It must be 100, not 150: the
    // sample is held, not blended.
    const auto slow = app::toStereo(clip(22050, 1, {100, 200, 300}), 44100);
    ASSERT_EQ(slow->size(), 12u) << "twice as many frames, two channels each";
    EXPECT_FLOAT_EQ((*slow)[0], (*slow)[1]);
    EXPECT_FLOAT_EQ((*slow)[2], 100 / 32768.f);
    // An empty clip still gives a buffer that can be dereferenced, just one without samples.
    EXPECT_TRUE(app::toStereo(clip(44100, 1, {}), 44100)->empty());

    app::VoiceMixer mixer;  // different clips: one clip alone is held to fewer voices
    // Each pass converts anew, and the mixer takes each result for a different clip although the
    // samples are equal. Reusing one buffer would run into the limit per clip first.
    for (std::size_t i = 0; i < app::VoiceMixer::kMaxVoices + 5; ++i)
        mixer.add(app::toStereo(clip(22050, 1, {100, 200, 300}), 44100), 1);
    EXPECT_EQ(mixer.voices(), app::VoiceMixer::kMaxVoices);
    mixer.add(slow, 0);
    EXPECT_EQ(mixer.voices(), app::VoiceMixer::kMaxVoices) << "a silent one-shot adds no voice";
}

// 21 diamonds taken in one frame sound like one pickup, a little louder; a clip that goes on
// starting (the spawn tick, 50 times a second) keeps a few voices, not dozens.
TEST(OneShotMixer, AClipStartedManyTimesAtOnceIsHeardOnceOrTwice) {
    // At 1000 frames a second one frame is a millisecond, so the clips of 400 samples last 400 ms.
    constexpr int kRate = 1000;  // 60 ms of "together" is 60 frames here
    const auto ping = app::toStereo(clip(kRate, 1, std::vector<std::int16_t>(400, 8192)), kRate);  // 0.25
    const auto other = app::toStereo(clip(kRate, 1, std::vector<std::int16_t>(400, 8192)), kRate);
    app::VoiceMixer mixer(kRate);
    for (int i = 0; i < 21; ++i) mixer.add(ping, 0.5f);
    mixer.add(other, 1.f);
    // The other 19 starts of the ping add no voice. The second clip has equal samples but its own
    // buffer, so it is not merged with the ping.
    EXPECT_EQ(mixer.voices(), 3u) << "the ping once, its soft second, the other clip";
    std::array<float, 2> out{};
    mixer.mix(out.data(), 1);
    // The soft second already sounds in the first frame: 0.25 at volume 0.5 is 0.125, taken once
    // in full and once at kEchoGain, plus 0.25 for the other clip.
    EXPECT_FLOAT_EQ(out[0], 0.25f * 0.5f * (1 + app::VoiceMixer::kEchoGain) + 0.25f);

    app::VoiceMixer ticking(kRate);
    // Holds 20 stereo frames, the 20 ms between two ticks, so mixing one block moves the mixer's
    // time on to the next start.
    std::vector<float> block(2 * 20);
    for (int tick = 0; tick < 30; ++tick) {  // every 20 ms for 0.6 s
        ticking.add(ping, 1.f);
        ticking.mix(block.data(), 20);
    }
    // Without a limit, a 400 ms clip started every 20 ms would have about 20 voices sounding at
    // once.
    EXPECT_LE(ticking.voices(), app::VoiceMixer::kVoicesPerClip);
    EXPECT_GE(ticking.voices(), 2u) << "later starts are still heard";
}

}  // namespace
#endif
