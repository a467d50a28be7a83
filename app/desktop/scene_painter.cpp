#include "app/desktop/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/desktop/figure_poser.h"
#include "app/desktop/surroundings.h"
#include "app/desktop/view_angle.h"
#include "platform/anim/animation_player.h"
#include "platform/engine/engine.h"
#include "platform/look/particle_effect.h"
#include "platform/look/renderer.h"
#include "platform/look/trail.h"
#include "platform/screen/screen_button.h"
#include "platform/screen/screen_image.h"
#include "platform/screen/screen_rect.h"
#include "platform/screen/screen_text.h"
#include "platform/text/text_label.h"

namespace app {

// The looks an object carries, found in one pass over its components: a crowd has thousands
// of objects, and a type check per component beats a dynamic cast per kind per object.
struct ObjectLooks {
    const pf::Renderer* renderer = nullptr;
    const pf::TextLabel* label = nullptr;
    const pf::ParticleEffect* particles = nullptr;
    const pf::Trail* trail = nullptr;
    const pf::ScreenRect* rect = nullptr;
    const pf::ScreenImage* image = nullptr;
    const pf::ScreenText* text = nullptr;
    const pf::ScreenButton* button = nullptr;
};

namespace {

using gfx::Mat4;
using gfx::Shape;

template <class T> bool isA(const pf::Component& c) { return &c.type() == &pf::ComponentType::of<T>(); }

template <class T> void take(const pf::Component& c, const T*& slot, bool needLive = true) {
    if (isA<T>(c) && !slot && (!needLive || c.live())) slot = static_cast<const T*>(&c);
}

ObjectLooks looksOf(const pf::SceneObject& obj) {
    ObjectLooks l;
    for (const auto& owned : obj.components()) {
        const pf::Component& c = *owned;
        take(c, l.renderer);
        take(c, l.label);
        take(c, l.particles);
        take(c, l.trail);
        take(c, l.rect, false);  // lays out its children whether or not it is enabled
        take(c, l.image);
        take(c, l.text);
        take(c, l.button, false);
    }
    return l;
}

Mat4 worldMatrix(const pf::SceneObject& obj) { return Mat4::trs(obj.position(), obj.rotation(), obj.worldScale()); }

// A number in [0, 1) that stays with the object, so that a crowd does not move in lockstep.
float personalOffset(const pf::SceneObject& obj) {
    std::uint64_t h = obj.serial() * 0x9E3779B97F4A7C15ull;
    return float((h >> 40) & 0xFFFF) / 65536.f;
}

const pf::AnimationPlayer* animationOf(const pf::SceneObject& obj) {
    for (const pf::SceneObject* o = &obj; o; o = o->parent())
        if (const auto* anim = o->getExactly<pf::AnimationPlayer>()) return anim;
    return nullptr;
}

// Shapes named in content; a figure is posed separately. Names, so that a frame compares ids.
struct ShapeNames {
    pf::Name figure{"figure"}, box{"box"}, cylinder{"cylinder"}, sphere{"sphere"}, capsule{"capsule"};
};
const ShapeNames& shapeNames() {
    static const ShapeNames names;
    return names;
}

bool shapeNamed(pf::Name name, Shape& out) {
    const ShapeNames& n = shapeNames();
    if (name == n.box) out = Shape::Box;
    else if (name == n.cylinder) out = Shape::Cylinder;
    else if (name == n.sphere) out = Shape::Sphere;
    else if (name == n.capsule) out = Shape::Capsule;
    else return false;
    return true;
}

gfx::FigureLook figureLook(const pf::SceneObject& obj, const pf::Renderer& r, const Mat4& world, gfx::PoseTable& poses) {
    const pf::AnimationPlayer* anim = animationOf(obj);
    // The figure's own proportions are 0.5 x 1.8 x 0.5, standing on the bottom of its box.
    const Mat4 fit = Mat4::trs(r.center - pf::Vec3{0, r.size.y * 0.5f, 0}, {},
                               {r.size.x / 0.5f, r.size.y / 1.8f, r.size.z / 0.5f});
    gfx::FigureLook look;
    look.root = world * fit;
    look.body = r.color;
    look.pose = anim ? poses.of(anim->currentStateName()) : gfx::Pose::Stand;
    look.seconds = (anim ? anim->stateTime() : 0.f) + personalOffset(obj);
    return look;
}

// A burst computed from its age alone: each particle flies out on its own fixed direction.
void addParticles(const pf::SceneObject& obj, const pf::ParticleEffect& p, gfx::Picture& out) {
    if (!p.playing() || p.duration <= 0) return;
    float age = p.age();
    if (p.loop) age = std::fmod(age, p.duration);
    const float t = age / p.duration;
    const pf::Vec3 origin = obj.position();
    static const pf::Name kConfetti{"confetti"}, kSmoke{"smoke"}, kSparkle{"sparkle"}, kBurst{"burst"};
    const bool confetti = p.kind == kConfetti, smoke = p.kind == kSmoke, sparkle = p.kind == kSparkle;
    const float gravity = confetti ? 3.f : (smoke ? -0.8f : 6.f);
    std::uint64_t seed = obj.serial() * 0x2545F4914F6CDD1Dull + 1;
    for (int i = 0; i < p.count; ++i) {
        auto next = [&seed] {
            seed ^= seed << 13; seed ^= seed >> 7; seed ^= seed << 17;
            return float(seed & 0xFFFFFF) / float(0xFFFFFF);
        };
        float a = next() * 2 * pf::kPi, up = 0.3f + next() * 0.7f, speed = p.speed * (0.5f + 0.5f * next());
        pf::Vec3 dir = pf::normalized({std::cos(a) * (1 - up * 0.5f), up, std::sin(a) * (1 - up * 0.5f)});
        pf::Vec3 pos = origin + dir * (speed * age * (smoke ? 0.4f : 1.f)) - pf::Vec3{0, 0.5f * gravity * age * age, 0};
        float size = p.size * (smoke ? 1.f + 2.f * t : 1.f - 0.6f * t);
        pf::Color c = p.color;
        c.a *= 1 - t * t;
        if (confetti) {
            pf::Quat spin = pf::Quat::euler(age * 400 * next(), age * 300, age * 500 * next());
            out.of(Shape::Box).push_back(gfx::makeSolid(Mat4::trs(pos, spin, {size, size * 0.15f, size * 0.6f}), c));
        } else {
            gfx::Surface s;
            s.glow = sparkle || p.kind == kBurst ? 1.f : 0.f;
            out.of(Shape::Capsule).push_back(gfx::makeSolid(Mat4::trs(pos, {}, {size, size, size}), c, s));
        }
    }
}

void addTrail(const pf::Trail& trail, double now, gfx::Picture& out) {
    const auto& pts = trail.points();
    if (pts.size() < 2 || trail.width <= 0) return;
    gfx::Ribbon ribbon;
    ribbon.width = trail.width;
    ribbon.color = trail.color;
    // Newest first, so the ribbon is widest at the object.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it)
        if (trail.time <= 0 || now - it->at <= trail.time) ribbon.points.push_back(it->position);
    if (ribbon.points.size() >= 2) out.ribbons.push_back(std::move(ribbon));
}

// Conservative: a ball is out of view only when it lies wholly beyond one side of the frustum.
bool inView(const Mat4& viewProj, pf::Vec3 centre, float radius) {
    const float x = viewProj.at(0, 0) * centre.x + viewProj.at(0, 1) * centre.y + viewProj.at(0, 2) * centre.z + viewProj.at(0, 3);
    const float y = viewProj.at(1, 0) * centre.x + viewProj.at(1, 1) * centre.y + viewProj.at(1, 2) * centre.z + viewProj.at(1, 3);
    const float w = viewProj.at(3, 0) * centre.x + viewProj.at(3, 1) * centre.y + viewProj.at(3, 2) * centre.z + viewProj.at(3, 3);
    if (w < -radius) return false;  // behind the eye
    // In clip space the ball's reach grows with the projection's scale on each axis.
    const float rx = radius * std::max(viewProj.at(0, 0), 1.f) * 1.5f, ry = radius * std::max(viewProj.at(1, 1), 1.f) * 1.5f;
    return x <= w + rx && x >= -w - rx && y <= w + ry && y >= -w - ry;
}

}  // namespace

void ScenePainter::paint(pf::Engine& engine, gfx::Picture& out, int width, int height, float realSeconds) {
    out.clear();
    figureLooks_.clear();
    width_ = width;
    height_ = height;
    now_ = engine.time.now;
    const pf::CameraView view = rig_.update(engine.world, realSeconds);
    out.camera.eye = view.eye;
    out.camera.target = view.target;
    out.camera.fovY = gfx::fittedFieldOfView(std::clamp(view.fieldOfView, 5.f, 150.f), width, height);
    roots_.clear();
    engine.world.roots(roots_);
    for (pf::SceneObject* root : roots_) visit(*root, out);
    if (surroundings) addSurroundings(out.camera, out);
    poseFiguresNearFirst(out);
}

// Figures out of view are left out (the crowd spills past the screen's edges); the rest are
// listed near first, so that the depth test spares the shading of those hidden behind.
void ScenePainter::poseFiguresNearFirst(gfx::Picture& out) {
    const gfx::CameraView& cam = out.camera;
    const pf::Vec3 eye = cam.eye, ahead = pf::normalized(cam.target - eye);
    const float aspect = height_ > 0 ? float(width_) / float(height_) : 1.f;
    const Mat4 viewProj = Mat4::perspective(cam.fovY, aspect, cam.nearZ, cam.farZ) * Mat4::lookAt(eye, cam.target, cam.up);
    figureOrder_.clear();
    for (std::size_t i = 0; i < figureLooks_.size(); ++i) {
        const Mat4& m = figureLooks_[i].root;
        // The figure's middle, and a ball around it that holds it in any pose.
        const pf::Vec3 middle = m.transformPoint({0, 0.9f, 0});
        const float reach = 1.3f * std::max(pf::length(pf::Vec3{m.at(0, 1), m.at(1, 1), m.at(2, 1)}),
                                            pf::length(pf::Vec3{m.at(0, 0), m.at(1, 0), m.at(2, 0)}));
        if (!inView(viewProj, middle, reach)) continue;
        figureOrder_.emplace_back(pf::dot(middle - eye, ahead), i);
    }
    std::sort(figureOrder_.begin(), figureOrder_.end());
    for (const auto& [depth, i] : figureOrder_) {
        const gfx::FigureLook& look = figureLooks_[i];
        // The renderer poses the opaque ones as it draws them; see-through ones go with the capsules.
        if (look.body.a >= 0.999f) out.figures.push_back(look);
        else gfx::poseFigure(look, out);
    }
}

void ScenePainter::followCamera(pf::Engine& engine, float realSeconds) { rig_.update(engine.world, realSeconds); }

// Parents before children: the screen layer is drawn in this order, later on top.
void ScenePainter::visit(pf::SceneObject& obj, gfx::Picture& out) {
    if (!obj.activeInHierarchy() || obj.destroyed()) return;
    const ObjectLooks looks = looksOf(obj);
    addLook(obj, looks, out);
    addScreen(looks, out);
    obj.forEachAwakeChild([&](pf::SceneObject& child) { visit(child, out); });  // sleepers are hidden
}

void ScenePainter::addLook(const pf::SceneObject& obj, const ObjectLooks& looks, gfx::Picture& out) {
    if (const pf::Renderer* r = looks.renderer) {
        const Mat4 world = worldMatrix(obj);
        Shape shape;
        if (r->shape == shapeNames().figure) {
            figureLooks_.push_back(figureLook(obj, *r, world, poses_));
        } else if (shapeNamed(r->shape, shape)) {
            gfx::Surface s{r->textureTiling, r->textureOffset, gfx::patternNamed(r->texture.str()),
                           gfx::glowOf(r->texture.str())};
            out.of(shape).push_back(gfx::makeSolid(world * Mat4::trs(r->center, {}, r->size), r->color, s));
        }
    }
    if (const pf::TextLabel* label = looks.label; label && !label->text.empty())
        out.labels.push_back({label->text, obj.position(), label->size * obj.worldScale().y, label->color});
    if (looks.particles) addParticles(obj, *looks.particles, out);
    if (looks.trail) addTrail(*looks.trail, now_, out);
}

void ScenePainter::addScreen(const ObjectLooks& looks, gfx::Picture& out) {
    if (!looks.rect || (!looks.image && !looks.text)) return;
    const pf::PixelRect px = looks.rect->pixelRect(width_, height_);
    if (const pf::ScreenImage* image = looks.image) {
        gfx::ScreenItem item;
        item.kind = image->shape == "diamond"  ? gfx::ScreenItem::Kind::Diamond
                    : image->shape == "circle" ? gfx::ScreenItem::Kind::Circle
                                               : gfx::ScreenItem::Kind::Rect;
        item.x = px.x; item.y = px.y; item.w = px.width; item.h = px.height;
        item.color = image->color;
        if (looks.button && !looks.button->interactable) item.color.a *= 0.5f;
        out.screen.push_back(item);
    }
    if (const pf::ScreenText* text = looks.text; text && !text->text.empty()) {
        gfx::ScreenItem item;
        item.kind = gfx::ScreenItem::Kind::Text;
        item.text = text->text;
        item.color = text->color;
        item.fontPixels = text->fontSize * pf::screenScale(width_, height_);
        item.alignX = text->alignment == "left" ? 0.f : (text->alignment == "right" ? 1.f : 0.5f);
        item.x = px.x + px.width * item.alignX;
        item.y = px.y + px.height * 0.5f;
        out.screen.push_back(item);
    }
}

}  // namespace app
