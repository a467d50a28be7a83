#include "app/desktop/figure_poser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace app::gfx {
namespace {

struct PoseName {
    const char* fragment;
    Pose pose;
};
// Checked in order: "bridge_pose" must be a plank before "pose" makes it proud.
constexpr std::array<PoseName, 15> kPoseNames{{
    {"bridge", Pose::Plank}, {"plank", Pose::Plank}, {"breakwall", Pose::Thrown}, {"thrown", Pose::Thrown},
    {"jatuh", Pose::Falling}, {"fall", Pose::Falling}, {"fight", Pose::Fighting}, {"dead", Pose::Dead},
    {"hail", Pose::Cheering}, {"dance", Pose::Dancing}, {"sad", Pose::Sad}, {"kick", Pose::Kick},
    {"run", Pose::Run}, {"walk", Pose::Walk}, {"sit", Pose::Sit},
}};

// How the limbs sit: angles in degrees about the part's pivot (x: swing forward is negative,
// z: raise sideways), and the whole body's lean, lift and roll.
struct Joints {
    // Positive swing of an arm or leg goes backwards, whereas positive lean tips the upper body
    // forwards, towards +z.
    float leftArm = 0, rightArm = 0, leftLeg = 0, rightLeg = 0;
    float armSpread = 6, legSpread = 0;
    float lean = 0, roll = 0, lift = 0, headNod = 0, yaw = 0;
    float hipHeight = 0.9f;  // lying poses turn about hips near the ground
};

const pf::Color kSkin{0.96f, 0.80f, 0.66f, 1};
constexpr float kArmThickness = 0.06f, kLegThickness = 0.08f;
// The moment of its animation at which every far figure stands (figure_detail.h): a walker's
// legs then stride 18 degrees, as far as on average, so that a far crowd covers the ground
// about as a walking one does.
constexpr float kSharedMoment = 0.07f;

// A sine from -1 to 1 with `hz` cycles a second. The offset counts in whole cycles, so 0.5 gives
// the opposite sign.
float wave(float seconds, float hz, float offset = 0) { return std::sin((seconds * hz + offset) * 2 * pf::kPi); }

Joints jointsFor(Pose pose, float t) {
    Joints j;
    switch (pose) {
        case Pose::Stand: break;
        case Pose::Walk: {
            float s = wave(t, 1.6f) * 28;
            j.leftLeg = s; j.rightLeg = -s; j.leftArm = -s; j.rightArm = s;
            j.lift = std::fabs(wave(t, 1.6f)) * 0.03f;
            break;
        }
        case Pose::Run: {
            float s = wave(t, 2.6f) * 50;
            j.leftLeg = s; j.rightLeg = -s; j.leftArm = -s * 1.1f; j.rightArm = s * 1.1f;
            j.lean = 12;
            j.lift = std::fabs(wave(t, 2.6f)) * 0.08f;
            break;
        }
        case Pose::Proud: j.armSpread = 35; j.leftArm = j.rightArm = -10; j.legSpread = 8; break;
        case Pose::Plank:
            // Lying sideways across the line of the bridge, arms stretched past the head.
            j.roll = 90; j.armSpread = 175; j.legSpread = 2; j.hipHeight = 0.2f;
            break;
        case Pose::Thrown:
            j.lean = 70; j.leftArm = j.rightArm = -160; j.leftLeg = 15; j.rightLeg = 25; j.lift = 0.4f;
            break;
        case Pose::Falling: {
            float s = wave(t, 3.0f) * 35;
            j.armSpread = 140 + s; j.legSpread = 25 - s * 0.4f; j.leftLeg = s; j.rightLeg = -s;
            j.lean = -15;
            break;
        }
        case Pose::Fighting: {
            float a = wave(t, 2.2f), b = wave(t, 2.2f, 0.5f);
            j.leftArm = -70 - std::max(a, 0.f) * 30; j.rightArm = -70 - std::max(b, 0.f) * 30;
            j.armSpread = 12; j.legSpread = 14; j.lean = 10;
            j.lift = std::fabs(wave(t, 2.2f)) * 0.05f;
            break;
        }
        case Pose::Dead: j.lean = -90; j.armSpread = 40; j.legSpread = 10; j.hipHeight = 0.15f; break;
        case Pose::Cheering: {
            float s = wave(t, 2.0f);
            j.armSpread = 150 + s * 15; j.lift = std::max(s, 0.f) * 0.25f;
            break;
        }
        case Pose::Dancing: {
            float s = wave(t, 1.2f);
            j.leftArm = -90 - s * 60; j.rightArm = -90 + s * 60; j.armSpread = 30;
            j.roll = s * 10; j.yaw = s * 25; j.legSpread = 10 + std::fabs(s) * 8;
            j.lift = std::fabs(wave(t, 2.4f)) * 0.06f;
            break;
        }
        case Pose::Sad: j.lean = 18; j.headNod = 35; j.armSpread = 2; j.leftArm = j.rightArm = 5; break;
        case Pose::Kick: {
            float k = 0.5f + 0.5f * wave(t, 1.0f);
            j.rightLeg = -100 * k; j.leftArm = 30; j.rightArm = -40; j.armSpread = 30; j.lean = -12 * k;
            break;
        }
        case Pose::Sit:
            // Thighs forward, hands on the knees (or up on the swing's handle when hanging).
            j.leftLeg = j.rightLeg = -85; j.leftArm = j.rightArm = -45; j.legSpread = 6; j.hipHeight = 0.5f;
            break;
    }
    return j;
}

// A limb hanging from `pivot` by `length`, swung by `swing` about x and raised by `raise` about z.
Mat4 limb(pf::Vec3 pivot, float length, float thickness, float swing, float raise) {
    // Pivot and rotation apply to a part already shifted down by half its length. That puts its
    // upper end on the pivot, so the limb turns about the shoulder or hip and not about its
    // middle.
    pf::Quat r = pf::Quat::axisAngle({0, 0, 1}, raise) * pf::Quat::axisAngle({1, 0, 0}, swing);
    return Mat4::trs(pivot, r, {1, 1, 1}) *
           Mat4::trs({0, -length * 0.5f, 0}, {}, {thickness * 2, length, thickness * 2});  // radius = thickness
}

pf::Color darker(pf::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

Pose poseFromState(std::string_view stateName) {
    std::string lower(stateName);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    for (const PoseName& p : kPoseNames)
        if (lower.find(p.fragment) != std::string::npos) return p.pose;
    // Tried after the whole table, so a name such as "run_pose" still runs.
    if (lower.find("pose") != std::string::npos) return Pose::Proud;
    return Pose::Stand;
}

Pose PoseTable::of(pf::Name state) {
    // Ids index the table directly. New entries start at -1, which no pose uses, and the resize
    // must come before the reference below is taken because it can move the storage.
    if (state.id() >= byId_.size()) byId_.resize(state.id() + 1, -1);
    std::int8_t& pose = byId_[state.id()];
    if (pose < 0) pose = static_cast<std::int8_t>(poseFromState(state.str()));
    return static_cast<Pose>(pose);
}

void poseFigure(const FigureLook& f, std::vector<SolidInstance>& parts, float farness) {
    Joints j = jointsFor(f.pose, f.seconds);
    // Far off the limbs ease to the shared pose (figure_detail.h), reached at 1, and the arms thin away.
    const float t = std::clamp(farness, 0.f, 1.f), keep = 1 - t;
    if (t > 0) {
        const Joints shared = jointsFor(f.pose, kSharedMoment);
        for (auto joint : {&Joints::leftArm, &Joints::rightArm, &Joints::leftLeg, &Joints::rightLeg,
                           &Joints::armSpread, &Joints::legSpread})
            j.*joint = j.*joint * keep + shared.*joint * t;
    }
    // The body turns about its hips, so that lying poses stay on the ground.
    const pf::Quat bodyTurn = pf::Quat::axisAngle({0, 1, 0}, j.yaw) * pf::Quat::axisAngle({0, 0, 1}, j.roll) *
                              pf::Quat::axisAngle({1, 0, 0}, j.lean);
    const Mat4 body = f.root * Mat4::trs({0, j.hipHeight + j.lift, 0}, bodyTurn, {1, 1, 1});
    const pf::Color legs = darker(f.body, 0.55f);

    parts.push_back(makeSolid(body * Mat4::trs({0, 0.36f, 0}, {}, {0.4f, 0.78f, 0.28f}), f.body));
    if (t < 1) {
        const float arm = kArmThickness * keep;  // thinning away
        parts.push_back(makeSolid(body * limb({-0.25f, 0.6f, 0}, 0.66f, arm, j.leftArm, -j.armSpread), f.body));
        parts.push_back(makeSolid(body * limb({0.25f, 0.6f, 0}, 0.66f, arm, j.rightArm, j.armSpread), f.body));
    }
    parts.push_back(makeSolid(body * limb({-0.11f, 0.02f, 0}, 0.9f, kLegThickness, j.leftLeg, -j.legSpread), legs));
    parts.push_back(makeSolid(body * limb({0.11f, 0.02f, 0}, 0.9f, kLegThickness, j.rightLeg, j.legSpread), legs));
    const Mat4 head = body * Mat4::trs({0, 0.78f, 0}, pf::Quat::axisAngle({1, 0, 0}, j.headNod), {1, 1, 1}) *
                      Mat4::trs({0, 0.1f, 0.02f}, {}, {0.3f, 0.32f, 0.3f});
    parts.push_back(makeSolid(head, kSkin));
}

void poseFigure(const FigureLook& f, Picture& out) { poseFigure(f, out.of(Shape::Capsule)); }

}  // namespace app::gfx
