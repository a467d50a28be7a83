#include "platform/scene/scene_object.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/scene/child_ref.h"
#include "platform/scene/world.h"

namespace pf {

SceneObject::SceneObject(World* world, Name name, std::uint64_t serial)
    : serial_(static_cast<std::uint32_t>(serial)), worldIndex_(world->index_), name_(name) {}

SceneObject::~SceneObject() = default;

// A crowd has tens of thousands of objects: the flags and the hooks fill the padding.
static_assert(sizeof(SceneObject) <= 112);

// ---- activation ----

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::updateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!blueprint_) {
        if (now) {
            for (auto& c : componentList()) {
                if (!c->enabled_ || c->destroyed_) continue;
                world().relist(c.get());
                world().queueStart(c.get());  // to start, or to be told it was woken
                c->liveChanged(true);
            }
        } else {
            world().deactivated(*this);
        }
    }
    for (SceneObject* ch : childList())
        if (!asleep(ch)) ch->updateActiveInHierarchy(now);  // a sleeper is inactive itself
}

// ---- hierarchy ----

std::size_t SceneObject::childIndexNamed(std::string_view n) const {
    const auto kids = childList();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if ((asleep(kids[i]) ? sleeperSource(kids[i]) : kids[i])->name() == n) return i;
    return kNoChild;
}

std::size_t SceneObject::sleeperSlot(const SceneObject* source) const {
    const auto kids = childList();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i] == sleeperEntry(source)) return i;
    return kNoChild;
}

SceneObject* SceneObject::childNamed(std::string_view n) const {
    const std::size_t i = childIndexNamed(n);
    return i == kNoChild ? nullptr : awake(i);
}

SceneObject* SceneObject::awakeChildNamed(std::string_view n) const {
    for (SceneObject* ch : childList())
        if (!asleep(ch) && ch->name() == n) return ch;
    return nullptr;
}

SceneObject* SceneObject::childToSwitchOff(std::string_view n) const {
    const std::size_t i = childIndexNamed(n);
    if (i == kNoChild) return nullptr;
    const SceneObject* ch = childList()[i];
    return asleep(ch) && !sleeperSource(ch)->activeSelf_ ? nullptr : awake(i);
}

std::span<SceneObject* const> SceneObject::children() const {
    for (std::size_t i = 0; i < childList().size(); ++i) awake(i);
    return {childList().begin(), childList().end()};
}

SceneObject* SceneObject::child(std::size_t i) const { return i < childList().size() ? awake(i) : nullptr; }

SceneObject* SceneObject::awake(std::size_t i) const {
    SceneObject* ch = childList()[i];
    return asleep(ch) ? &world().wakeChild(const_cast<SceneObject&>(*this), i) : ch;
}

// Waking the child settles every reference waiting for it (World::cloneTree), this one
// included; one whose child is gone some other way reads as none.
void ChildRef::wake() const {
    const SceneObject* owner = target_;
    const std::size_t slot = owner->sleeperSlot(source_);
    SceneObject* woken = slot == SceneObject::kNoChild ? nullptr : owner->awake(slot);
    if (source_) {
        target_ = woken;
        source_ = nullptr;
    }
}

std::string ChildRef::path() const {
    if (source_) return target_->path() + "/" + source_->name();
    return target_ ? target_->path() : std::string();
}

bool SceneObject::isDescendantOf(const SceneObject* other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(this))) return;
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = worldScale();
    if (parent_) {
        const auto sib = parent_->childList();
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = newParent;
    if (parent_) {
        parent_->childList().push_back(this);
        parent_->childrenDirty_ = false;  // the newcomer may be clean
    }
    if (keepWorld) {
        Vec3 ps = parent_ ? parent_->worldScale() : Vec3::one();
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
        localRot_ = parent_ ? (parent_->rotation().inverse() * wr).normalized() : wr;
        noteLocalTurn();
        markDirty();
        setPosition(wp);
    } else {
        markDirty();
    }
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

std::string SceneObject::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name();
}

// ---- transforms ----

void SceneObject::markDirty() {
    if (dirty_) return;  // then every descendant is dirty already
    dirty_ = true;
    ++transformVersion_;
    // Children nobody has read since they were last marked are dirty still: a big crowd
    // under a moving rig is not walked object by object on every step.
    if (childrenDirty_) return;
    // A crowd group's children lie all over the heap: ask for those a little ahead.
    constexpr std::size_t kAhead = 16;
    const auto kids = childList();
    const std::size_t n = kids.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && !asleep(kids[i + kAhead])) __builtin_prefetch(kids[i + kAhead], 1);
        SceneObject* ch = kids[i];
        // A clean child whose own children are all dirty still (a follower nobody draws) is
        // marked here, without the call: a crowd group marks thousands of them each step.
        if (asleep(ch) || ch->dirty_) continue;
        if (ch->childrenDirty_) {
            ch->dirty_ = true;
            ++ch->transformVersion_;
        } else {
            ch->markDirty();
        }
    }
    childrenDirty_ = true;
}

namespace {

// Exactly (1, +0, +0, +0) and (1, 1, 1): what the general formulas then work out is known.
bool isIdentity(const Quat& q) { return (int(sameBits(q.w, 1)) & int(sameBits(Vec3{q.x, q.y, q.z}, Vec3{}))) != 0; }
bool isUnit(Vec3 s) { return sameBits(s, Vec3::one()); }

using detail::keptByIdentity;

}  // namespace

void SceneObject::refreshNow() const {
    if (parent_) {
        parent_->refresh();
        if (parent_->plainWorld_ & localUnturned_ & localPositionPlain_) {
            // What the general case below works out for these values, without the products.
            worldRot_ = localRot_;
            worldPos_ = parent_->worldPos_ + localPos_;
            plainWorld_ = true;
        } else {
            worldRot_ = parent_->worldRot_ * localRot_;
            worldPos_ = parent_->worldPos_ + parent_->worldRot_ * scaleEach(parent_->worldScale(), localPos_);
            plainWorld_ = parent_->plainWorld_ & localUnturned_;
        }
    } else {
        worldRot_ = localRot_;
        worldPos_ = localPos_;
        plainWorld_ = localUnturned_;
    }
    dirty_ = false;
    if (parent_) parent_->childrenDirty_ = false;
}

// Not cached: scales rarely change and are read far less often than positions, and a crowd
// of thousands keeps twelve bytes an object fewer.
Vec3 SceneObject::worldScale() const {
    if (!dirty_ && plainWorld_) return Vec3::one();
    Vec3 s = localScale_;
    for (const SceneObject* p = parent_; p; p = p->parent_) s = scaleEach(p->localScale_, s);
    return s;
}

void SceneObject::noteLocalTurn() { localUnturned_ = isIdentity(localRot_) && isUnit(localScale_); }

void SceneObject::setLocalPosition(Vec3 p) {
    localPos_ = p;
    localPositionPlain_ = keptByIdentity(p);
    markDirty();
}

void SceneObject::setLocalRotation(Quat q) {
    localRot_ = q.normalized();
    noteLocalTurn();
    markDirty();
}

void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    noteLocalTurn();
    markDirty();
}

Vec3 SceneObject::toLocalInGeneral(Vec3 w) const {
    // The point in this object's frame (scale included).
    refresh();
    if (plainWorld_ && keptByIdentity(w - worldPos_)) return w - worldPos_;
    Vec3 d = worldRot_.inverse() * (w - worldPos_);
    const Vec3 s = worldScale();
    // d / 1 is d exactly, and most objects are not scaled: a division is slow.
    auto unscale = [](float d, float s) { return s == 1 ? d : s != 0 ? d / s : 0; };
    return {unscale(d.x, s.x), unscale(d.y, s.y), unscale(d.z, s.z)};
}

Vec3 SceneObject::toWorldInGeneral(Vec3 l) const {
    refresh();
    if (plainWorld_ && keptByIdentity(l)) return worldPos_ + l;
    return worldPos_ + worldRot_ * scaleEach(worldScale(), l);
}

void SceneObject::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->toLocal(p) : p);
}

void SceneObject::setRotation(Quat q) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

void SceneObject::turn(Vec3 ownAxis, float degrees) {
    // Multiplying on the right turns about the object's own axis; on the left it would turn about
    // the parent's.
    setLocalRotation(localRot_ * Quat::axisAngle(ownAxis, degrees));
}

// ---- components ----

Component* SceneObject::attach(std::unique_ptr<Component> c, const ComponentType& type) {
    Component* raw = c.get();
    raw->object_ = this;
    const std::uint16_t known = type.index.load(std::memory_order_acquire);
    raw->typeIndex_ = known != 0 ? known : detail::indexOf(type);
    if ((componentHooks_ | type.hooks) != componentHooks_) {
        componentHooks_ |= type.hooks;
        detail::componentHookGains.fetch_add(1, std::memory_order_relaxed);
    }
    componentList().push_back(std::move(c));
    if (!blueprint_) world().listComponent(raw);
    return raw;
}

Component* SceneObject::add(const ComponentType& type) {
    // make is null for a class without a default constructor.
    if (!type.make) return nullptr;
    Component* c = attach(type.make(), type);
    if (!blueprint_) c->onCreated();
    return c;
}

Component* SceneObject::addUnannounced(const ComponentType& type) {
    return type.make ? attach(type.make(), type) : nullptr;
}

// The component stays in components_, flagged, so a loop over the list is not upset in the middle;
// the lookups here skip it from then on. Its routines are stopped before onDestroyed runs. A
// second call for the same component does nothing.
void SceneObject::remove(Component* c) {
    if (!c || c->object_ != this || c->destroyed_) return;
    world().engine().routines.stopAllOf(c);
    c->onDestroyed();
    c->destroyed_ = true;
    world().listsDirty_ = true;
    world().strippedObjects_.push_back(this);
}

Component* SceneObject::findComponent(const ComponentType& type) const {
    for (const auto& c : componentList())
        if (!c->destroyed_ && type.isInstance && type.isInstance(*c)) return c.get();
    return nullptr;
}

Component* SceneObject::findExactly(const ComponentType& type) const {
    for (const auto& c : componentList())
        if (!c->destroyed_ && &c->type() == &type) return c.get();
    return nullptr;
}

// ---- Component members that need the object ----

World& Component::world() const { return object_->world(); }

bool Component::live() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!destroyed_ && started_ && object_->activeInHierarchy()) liveChanged(on);
    if (!on || object_->isBlueprint()) return;
    world().relist(this);
    world().queueStart(this);
}

void Component::resumeFrameSteps() {
    if (!framePaused_) return;
    framePaused_ = false;
    // A component that is switched off just loses its pause here; setEnabled relists it when it is
    // turned on.
    if (enabled_ && !destroyed_ && !object_->isBlueprint()) world().relist(this);
}

RoutineId Component::startRoutine(Routine routine) {
    // An inactive object runs no routines: the routine is dropped unstarted.
    if (destroyed_ || !object_->activeInHierarchy()) return {};
    // Only the object's activity was checked: a disabled component on an active object can still
    // start routines.
    return engine().routines.start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { engine().routines.stop(id); }
void Component::stopAllRoutines() { engine().routines.stopAllOf(this); }

}  // namespace pf
