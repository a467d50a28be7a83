#include "platform/scene/world.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/scene/child_ref.h"

namespace pf {

World* detail::liveWorlds[detail::kMaxWorlds] = {};

namespace {
std::mutex liveWorldsMutex;
}

World::World(Engine* engine) : engine_(engine) {
    std::lock_guard lock(liveWorldsMutex);
    for (std::size_t i = 1; i < detail::kMaxWorlds; ++i)
        if (!detail::liveWorlds[i]) {
            detail::liveWorlds[i] = this;
            index_ = static_cast<std::uint8_t>(i);
            return;
        }
    throw std::runtime_error("more than 255 worlds alive at once");
}

World::~World() {
    clearScene();
    for (auto& o : objects_) o->componentList().clear();
    objects_.clear();
    for (auto& o : blueprintObjects_) o->componentList().clear();
    blueprintObjects_.clear();
    std::lock_guard lock(liveWorldsMutex);
    detail::liveWorlds[index_] = nullptr;
}

// ---- making ----

SceneObject& World::create(std::string_view name, SceneObject* parent) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(this, Name(name), nextSerial_++)));
    SceneObject& o = *objects_.back();
    if (parent) o.setParent(parent, false);
    return o;
}

SceneObject& World::createBlueprintObject(std::string_view name, SceneObject* parent) {
    blueprintObjects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(this, Name(name), 0)));
    SceneObject& o = *blueprintObjects_.back();
    o.blueprint_ = true;
    if (parent) {
        o.parent_ = parent;
        parent->childList().push_back(&o);
    }
    return o;
}

SceneObject& World::cloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map, std::size_t slot) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(this, src.name_, nextSerial_++)));
    SceneObject& o = *objects_.back();
    o.tag_ = src.tag_;
    o.activeSelf_ = src.activeSelf_;
    o.localPos_ = src.localPos_;
    o.localRot_ = src.localRot_;
    o.localScale_ = src.localScale_;
    o.localUnturned_ = src.localUnturned_;
    o.localPositionPlain_ = src.localPositionPlain_;
    o.dirty_ = true;
    o.parent_ = parent;
    o.activeInHierarchy_ = src.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    if (parent) {
        if (slot == kAppend) {
            parent->childList().push_back(&o);
        } else {
            parent->childList()[slot] = &o;
            settleWaitingRefs(*parent, src, o);
        }
    }
    map.emplace_back(&src, &o);
    o.parts_.reserve(src.componentList().size() + src.childList().size());  // one block for both
    for (const auto& c : src.componentList())
        if (c->type().copy) o.attach(c->type().copy(*c), c->type());
    for (const SceneObject* ch : src.childList()) {
        if (maySleep(*ch)) o.childList().push_back(SceneObject::sleeperEntry(ch));
        else cloneTree(*ch, &o, map);
    }
    return o;
}

// A subtree may stay a note until it is asked for when making it later changes nothing:
// none of its components does anything on being created, and none refers to an object or
// component (a reference into it from elsewhere wakes it, see wakeToward). Inactive, that is
// all. Active, it must also do nothing while it is active: it has components, each of them
// disabled and of a kind that is idle then (a follower's spare box), and no tag, since a
// search by tag goes over the world's made objects only.
bool World::maySleep(const SceneObject& src) {
    if (!src.activeSelf_) return quietToMake(src);
    return src.tag_.str().empty() && idleWhileActive(src) && quietToMake(src);
}

namespace {
// Disabled, and of a kind that does nothing while disabled, not even on being made.
bool idleNow(const Component& c) { return !c.enabled() && c.type().idleWhenDisabled; }
}  // namespace

bool World::idleWhileActive(const SceneObject& src) {
    if (src.componentList().empty()) return false;
    for (const auto& c : src.componentList())
        if (!idleNow(*c)) return false;
    for (const SceneObject* ch : src.childList())
        if (ch->activeSelf_ && !idleWhileActive(*ch)) return false;
    return true;
}

bool World::quietToMake(const SceneObject& src) {
    for (const auto& c : src.componentList()) {
        if ((c->type().hooks & HookCreated) && !idleNow(*c)) return false;
        for (const FieldInfo& f : c->type().fields) {
            switch (f.kind) {
                case FieldKind::ObjectRef:
                    if (peekObjectIn(f, *c)) return false;
                    break;
                case FieldKind::ObjectList:
                    if (!static_cast<const std::vector<SceneObject*>*>(f.address(*c))->empty()) return false;
                    break;
                case FieldKind::ComponentRef:
                    if (f.getRef(*c, 0)) return false;
                    break;
                case FieldKind::ComponentList:
                    if (f.refCount(*c) > 0) return false;
                    break;
                default: break;
            }
        }
    }
    for (const SceneObject* ch : src.childList())
        if (!quietToMake(*ch)) return false;
    return true;
}

// A reference of a copy's component to a child of its own object that sleeps in the copy:
// it waits for the child instead of waking it (the child is made when the reference is read).
bool World::waitForSleeper(Component& c, ChildRef& ref, const CloneMap& map) {
    const SceneObject* target = ref.peek();
    if (!target || ref.waiting() || !target->blueprint_ || !target->parent_) return false;
    SceneObject& owner = *c.object_;
    if (copyIn(map, target->parent_) != &owner || owner.sleeperSlot(target) == SceneObject::kNoChild) return false;
    ref.waitFor(&owner, target);
    return true;
}

// However a sleeping child wakes, the references waiting for it now point at it.
void World::settleWaitingRefs(SceneObject& parent, const SceneObject& source, SceneObject& woken) {
    for (const auto& c : parent.componentList())
        for (const FieldInfo& f : c->type().fields)
            if (f.childRef) {
                auto& ref = *static_cast<ChildRef*>(f.address(*c));
                if (ref.waitsFor(source)) ref = &woken;
            }
}

SceneObject& World::wakeChild(SceneObject& parent, std::size_t slot) {
    const SceneObject* src = SceneObject::sleeperSource(parent.childList()[slot]);
    CloneMap map;  // not cloneMap_: a copy being made may be what asks for the child
    SceneObject& o = cloneTree(*src, &parent, map, slot);
    remapReferences(map);
    announceCreated(o);
    return o;
}

// `target` is an object of the template that is not in the copy yet: it sits in a sleeping
// subtree of the copy. Wakes that subtree (which adds it and all below it to the map).
bool World::wakeToward(const SceneObject* target, CloneMap& map) {
    for (const SceneObject* below = target; below && below->parent_; below = below->parent_) {
        SceneObject* copy = copyIn(map, below->parent_);
        if (!copy) continue;
        const std::size_t slot = copy->sleeperSlot(below);
        if (slot == SceneObject::kNoChild) return false;
        cloneTree(*below, copy, map, slot);
        return true;
    }
    return false;
}

SceneObject* World::copyIn(const CloneMap& map, const SceneObject* from) {
    for (const auto& [f, to] : map)
        if (f == from) return to;
    return nullptr;
}

void World::remapReferences(CloneMap& map) {
    auto mapObject = [&](SceneObject* p) -> SceneObject* {
        if (!p || !p->blueprint_) return p;
        if (SceneObject* to = copyIn(map, p)) return to;
        if (wakeToward(p, map))
            if (SceneObject* to = copyIn(map, p)) return to;
        return p;
    };
    auto mapComponent = [&](Component* c) -> Component* {
        if (!c || !c->object_->blueprint_) return c;
        SceneObject* to = mapObject(c->object_);
        if (to == c->object_) return c;
        const auto& src = c->object_->componentList();
        for (std::size_t i = 0; i < src.size() && i < to->componentList().size(); ++i)
            if (src[i].get() == c) return to->componentList()[i].get();
        return c;
    };
    // By index: waking a sleeper adds to the map, and its copies need remapping too.
    for (std::size_t k = 0; k < map.size(); ++k) {
        for (auto& c : map[k].second->componentList()) {
            for (const FieldInfo& f : c->type().fields) {
                if (f.kind == FieldKind::ObjectRef) {
                    if (f.childRef && waitForSleeper(*c, *static_cast<ChildRef*>(f.address(*c)), map)) continue;
                    setObjectIn(f, *c, mapObject(objectIn(f, *c)));
                } else if (f.kind == FieldKind::ObjectList) {
                    for (auto& p : *static_cast<std::vector<SceneObject*>*>(f.address(*c))) p = mapObject(p);
                } else if (f.kind == FieldKind::ComponentRef) {
                    f.setRef(*c, 0, mapComponent(f.getRef(*c, 0)));
                } else if (f.kind == FieldKind::ComponentList) {
                    for (std::size_t i = 0; Component* r = f.getRef(*c, i); ++i) f.setRef(*c, i, mapComponent(r));
                }
            }
        }
    }
}

SceneObject& World::instantiateQuiet(const Blueprint& bp, SceneObject* parent) {
    // Checked before anything of the copy is made, so the world stays whole.
    if (objects_.size() >= mostObjects_)
        throw RunawayError("copying \"" + bp.name + "\" would pass " + std::to_string(mostObjects_) +
                           " objects: a template whose copies copy it again without end, or a count in the scene"
                           " (a gate's followers, a wall's blocks) far past what a level holds");
    cloneMap_.clear();
    SceneObject& root = cloneTree(*bp.root, parent, cloneMap_);
    remapReferences(cloneMap_);
    return root;
}

void World::announceCreated(SceneObject& root) {
    // onCreated may add components or children: those announce themselves, so walk by index
    // over what the copy had.
    const std::size_t components = root.componentList().size();
    const std::size_t children = root.childList().size();
    for (std::size_t i = 0; i < components; ++i) root.componentList()[i]->onCreated();
    for (std::size_t i = 0; i < children && i < root.childList().size(); ++i)
        if (!SceneObject::asleep(root.childList()[i])) announceCreated(*root.childList()[i]);
}

SceneObject& World::instantiateAsChild(const Blueprint& bp, SceneObject* parent) {
    SceneObject& root = instantiateQuiet(bp, parent);
    announceCreated(root);
    return root;
}

SceneObject& World::instantiate(const Blueprint& bp, Vec3 position, Quat rotation) {
    SceneObject& root = instantiateQuiet(bp, nullptr);
    // Set before announcing, so onCreated sees the final place. With no parent, local values are
    // world values.
    root.setLocalPosition(position);
    root.setLocalRotation(rotation);
    announceCreated(root);
    return root;
}

void World::keepAcrossLoads(SceneObject* obj) {
    if (!obj) return;
    if (obj->parent_) obj->setParent(nullptr, true);  // only roots can outlive their scene
    obj->keptAcrossLoads_ = true;
}

// ---- component lists ----

void World::listComponent(Component* c) {
    relist(c);
    queueStart(c);
}

void World::relist(Component* c) {
    const std::uint8_t hooks = c->type().hooks;
    if ((hooks & HookFrame) && !c->frameListed_ && !c->framePaused_) {
        c->frameListed_ = true;
        frameList_.push_back(c);
    }
    if ((hooks & HookPhysics) && !c->physicsListed_) {
        c->physicsListed_ = true;
        physicsList_.push_back(c);
    }
    engine_->physics.relisted(*c);  // idle boxes hold no physics slot: this one may take one
}

void World::queueStart(Component* c) {
    if (c->listed_ || (c->started_ && !(c->type().hooks & HookWoken))) return;
    c->listed_ = true;
    pendingStart_.push_back(c);
}

void World::deactivated(SceneObject& obj) {
    for (auto& c : obj.componentList()) {
        engine_->routines.stopAllOf(c.get());
        if (c->enabled_ && !c->destroyed_) c->liveChanged(false);
    }
}

void World::startPending() {
    // Starting may enable or create more components: those wait for the next frame.
    const std::size_t n = pendingStart_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        // Cleared first, so the callbacks below can queue the component again for the next frame.
        c->listed_ = false;
        // Not ready: it is listed again when it is enabled or its object becomes active, so
        // the many idle components of a big scene are not walked every frame.
        if (c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        if (c->started_) {
            c->onWoken();
            continue;
        }
        // Set before onStart, so a queueStart from inside it sees the component as started and
        // cannot cause a second onStart.
        c->started_ = true;
        c->onStart();
    }
    // Entries added while starting sit after n.
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

template <bool FrameList>
void World::runListed(std::vector<Component*>& list) {
    // A big crowd's components are scattered over the heap: ask for the next ones (and then
    // their objects) ahead of use, so the loop does not wait on memory at every entry.
    constexpr std::size_t kAhead = 16, kObjectAhead = 8;
    const std::size_t n = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        if (i + kObjectAhead < n) __builtin_prefetch(list[i + kObjectAhead]->object_);
        Component* c = list[i];
        if (c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_ || (FrameList && c->framePaused_)) {
            // relisted when enabled or activated again
            if constexpr (FrameList) c->frameListed_ = false;
            else c->physicsListed_ = false;
            continue;
        }
        // Written back only once something has left: most frames nothing does.
        if (kept != i) list[kept] = c;
        ++kept;
        if (c->started_) {
            if constexpr (FrameList) c->onFrame();
            else c->onPhysicsStep();
        }
    }
    // Entries added during the walk sit after n; keep them, in order.
    std::move(list.begin() + static_cast<std::ptrdiff_t>(n), list.end(), list.begin() + static_cast<std::ptrdiff_t>(kept));
    list.resize(kept + (list.size() - n));
}

void World::runFrameSteps() { runListed<true>(frameList_); }

void World::runPhysicsSteps() { runListed<false>(physicsList_); }

// ---- destroying ----

void World::destroy(SceneObject* obj) {
    if (!obj || obj->destroyed_ || obj->blueprint_) return;
    destroyQueue_.push_back(obj);
}

void World::destroyNow(SceneObject* obj) {
    if (obj->destroyed_) return;
    for (SceneObject* ch : obj->childList())
        if (!SceneObject::asleep(ch)) destroyNow(ch);
    for (auto& c : obj->componentList()) {
        if (c->destroyed_) continue;
        engine_->routines.stopAllOf(c.get());
        c->onDestroyed();
        c->destroyed_ = true;
    }
    obj->destroyed_ = true;
    listsDirty_ = true;
}

void World::compactLists() {
    auto gone = [](Component* c) { return c->destroyed_; };
    frameList_.erase(std::remove_if(frameList_.begin(), frameList_.end(), gone), frameList_.end());
    physicsList_.erase(std::remove_if(physicsList_.begin(), physicsList_.end(), gone), physicsList_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
    for (SceneObject* o : strippedObjects_) {
        if (o->destroyed_) continue;
        const auto cs = o->componentList();
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyed_; }), cs.end());
    }
    strippedObjects_.clear();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& o) { return o->destroyed_; }),
                   objects_.end());
    listsDirty_ = false;
}

void World::flushDestroys() {
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        SceneObject* obj = destroyQueue_[i];
        if (obj->destroyed_) continue;
        if (obj->parent_ && !obj->parent_->destroyed_) {
            const auto sib = obj->parent_->childList();
            sib.erase(std::find(sib.begin(), sib.end(), obj));
            obj->parent_ = nullptr;
        }
        destroyNow(obj);
    }
    destroyQueue_.clear();
    if (listsDirty_) compactLists();
}

void World::clearScene() {
    for (auto& o : objects_)
        if (!o->parent_ && !o->keptAcrossLoads_) destroyQueue_.push_back(o.get());
    engine_->physics.setQuiet(true);
    flushDestroys();
    engine_->physics.setQuiet(false);
}

// ---- finding ----

SceneObject* World::findByName(std::string_view name) const {
    // Sleeping children are not in objects_, but being inactive they could not match anyway.
    const Name n(name);
    for (const auto& o : objects_)
        if (o->name_ == n && o->activeInHierarchy_ && !o->destroyed_) return o.get();
    return nullptr;
}

SceneObject* World::findByTag(std::string_view tag) const {
    const Name t(tag);
    for (const auto& o : objects_)
        if (o->tag_ == t && o->activeInHierarchy_ && !o->destroyed_) return o.get();
    return nullptr;
}

void World::findAllByTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    const Name t(tag);
    for (const auto& o : objects_)
        if (o->tag_ == t && o->activeInHierarchy_ && !o->destroyed_) out.push_back(o.get());
}

void World::roots(std::vector<SceneObject*>& out) const {
    for (const auto& o : objects_)
        if (!o->parent_ && !o->destroyed_) out.push_back(o.get());
}

// Takes one part at a time: from X under A, "../B" moves to A, then to its child B. Empty parts
// are skipped, so "B//C" equals "B/C"; an empty path gives from itself, and ".." above a root
// gives null.
SceneObject* World::findRelative(SceneObject* from, std::string_view path) {
    SceneObject* cur = from;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        cur = part == ".." ? cur->parent_ : cur->childNamed(part);
    }
    return cur;
}

SceneObject* World::findPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "/A/B/C" splits into root name A and rest "B/C"; "/A" leaves rest empty, which makes
    // findRelative return the root itself.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // By index: the path may wake a sleeping child, which adds to the objects.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (o->parent_ || o->destroyed_ || o->name() != rootName) continue;
        if (SceneObject* found = findRelative(o, rest)) return found;
    }
    return nullptr;
}

}  // namespace pf
