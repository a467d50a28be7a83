#pragma once
// A scene object: a name, a tag, an active flag, a place in the hierarchy, a transform and
// its components. World transforms are cached and recomputed only after something above
// them moved, so reading many world positions under one moving parent stays cheap.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/name.h"
#include "platform/scene/part_lists.h"

namespace pf {

class World;

namespace detail {
// The worlds alive now, by the small number their objects carry instead of a pointer: a
// crowd has tens of thousands of objects and a program a world or two. Slot 0 is unused.
inline constexpr std::size_t kMaxWorlds = 256;
extern World* liveWorlds[kMaxWorlds];

// Turning a point by the identity (or its inverse) with the general formula gives the point
// back to the last bit, as long as no coordinate is -0 or not finite: its zero terms then
// cannot change a sign or make a NaN. For those points the plain shortcuts are exact.
// On the bits, without branches: all ones in the exponent is an infinity or a NaN.
inline int keptByIdentity(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return int((b & 0x7f800000u) != 0x7f800000u) & int(b != 0x80000000u);
}
inline bool keptByIdentity(Vec3 v) { return (keptByIdentity(v.x) & keptByIdentity(v.y) & keptByIdentity(v.z)) != 0; }

// Counts the times some object's component hooks gained a bit, in any world: whoever noted
// an object's hooks can tell that they still hold while this has not changed.
inline std::atomic<std::uint32_t> componentHookGains{0};
}  // namespace detail

class SceneObject {
    using Parts = PartLists<std::unique_ptr<Component>, SceneObject*>;

public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // ---- identity ----
    const std::string& name() const { return name_.str(); }
    Name nameId() const { return name_; }
    void setName(std::string_view n) { name_ = Name(n); }
    const std::string& tag() const { return tag_.str(); }
    Name tagId() const { return tag_; }
    void setTag(std::string_view t) { tag_ = Name(t); }
    bool hasTag(std::string_view t) const { return tag_.str() == t; }
    bool hasTag(Name t) const { return tag_ == t; }
    World& world() const { return *detail::liveWorlds[worldIndex_]; }
    std::uint64_t serial() const { return serial_; }  // creation order
    // Changes whenever the world transform may have changed since it was last read: a cache
    // of something derived from it (a box's bounds) stays good while this number stays.
    std::uint32_t transformVersion() const { return transformVersion_; }
    bool destroyed() const { return destroyed_; }
    bool isBlueprint() const { return blueprint_; }

    // ---- activation ----
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating ends the routines of every component that goes inactive with it.
    void setActive(bool on);

    // ---- hierarchy ----
    // A template's inactive children that nothing refers to and that do nothing when created
    // are copied only when somebody asks for them: until then the copy keeps a note of them
    // in their place ("asleep"). A crowd of thousands keeps its hidden effects that way, and
    // its spare boxes: an active child whose components are all disabled and idle so (see
    // ComponentType::idleWhenDisabled) sleeps too. Every way of reaching a child by name,
    // index or in the list wakes it, and so does a walk over the active descendants; a
    // sleeping child is never seen by the loop or physics (it would do nothing there), nor
    // by a search over the world's objects (findByName) until it is woken.
    SceneObject* parent() const { return parent_; }
    std::span<SceneObject* const> children() const;  // wakes every sleeping child
    std::size_t childCount() const { return childList().size(); }
    SceneObject* child(std::size_t i) const;
    SceneObject* lastChild() const { return childList().empty() ? nullptr : child(childList().size() - 1); }
    SceneObject* childNamed(std::string_view n) const;  // direct children only, any activity
    // Leaves sleeping children asleep: null for them, as for a child that is not there.
    SceneObject* awakeChildNamed(std::string_view n) const;
    // For switching a child off: a sleeping child that is inactive is left asleep (null: it is
    // off already), one that is active is woken.
    SceneObject* childToSwitchOff(std::string_view n) const;
    template <class F> void forEachAwakeChild(F&& visit) const;
    bool isDescendantOf(const SceneObject* other) const;
    // keepWorld true: world position, rotation and scale stay; false: the local values stay.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    std::string path() const;  // "/Rig/Queen"

    // ---- local transform ----
    Vec3 localPosition() const { return localPos_; }
    Quat localRotation() const { return localRot_; }
    Vec3 localEuler() const { return localRot_.eulerAngles(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalEuler(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    void setLocalScale(Vec3 s);

    // ---- world transform ----
    Vec3 position() const {
        if (dirty_) refresh();
        return worldPos_;
    }
    Quat rotation() const {
        if (dirty_) refresh();
        return worldRot_;
    }
    Vec3 euler() const { return rotation().eulerAngles(); }
    Vec3 worldScale() const;
    // Not turned and not scaled in the world, as of the last time the world transform was
    // worked out: most of a crowd, whose transforms then cost a few additions.
    bool plainInWorld() const {
        refresh();
        return plainWorld_;
    }
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEuler(Vec3 deg) { setRotation(Quat::euler(deg)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    // Inline for an object plain in the world (most of a crowd, whose followers a clamp
    // turns into world coordinates and back every frame): the general case is out of line.
    Vec3 toWorld(Vec3 localPoint) const {
        if (!dirty_ && plainWorld_ && detail::keptByIdentity(localPoint)) return worldPos_ + localPoint;
        return toWorldInGeneral(localPoint);
    }
    Vec3 toLocal(Vec3 worldPoint) const {
        if (!dirty_ && plainWorld_ && detail::keptByIdentity(worldPoint - worldPos_)) return worldPoint - worldPos_;
        return toLocalInGeneral(worldPoint);
    }

    // Turns by `degrees` about an axis given in the object's own frame.
    void turn(Vec3 ownAxis, float degrees);
    // Moves by an offset given in the object's own axes (its world rotation, unscaled).
    void moveOwn(Vec3 offset) { setPosition(position() + rotation() * offset); }
    void moveWorld(Vec3 offset) { setPosition(position() + offset); }

    // ---- components ----
    template <class T> T* add();
    Component* add(const ComponentType& type);
    // The loader's form: attached but not yet announced, so that fields and references can be
    // set first; World::announceCreated calls onCreated afterwards.
    Component* addUnannounced(const ComponentType& type);
    void remove(Component* c);  // deferred like destroy
    template <class T> T* get() const;
    // On this object and its active descendants, the object first, then depth first.
    template <class T> T* getInChildren(bool includeInactive = false) const;
    template <class T> void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    std::span<const std::unique_ptr<Component>> components() const { return {componentList().begin(), componentList().end()}; }
    Component* findComponent(const ComponentType& type) const;
    // Of exactly that type, not a subclass: a pointer comparison, for scans over whole worlds.
    Component* findExactly(const ComponentType& type) const;
    // Every hook (component_type.h) that some component of this object has or had: the
    // physics skips the lists of objects where no component listens for a contact.
    std::uint8_t componentHooks() const { return componentHooks_; }
    template <class T> T* getExactly() const { return static_cast<T*>(findExactly(ComponentType::of<T>())); }

private:
    friend class World;
    SceneObject(World* world, Name name, std::uint64_t serial);

    // Entries of the child list for sleeping children: the template's object, tagged in bit 0.
    static bool asleep(const SceneObject* entry) { return reinterpret_cast<std::uintptr_t>(entry) & 1u; }
    static const SceneObject* sleeperSource(const SceneObject* entry) {
        return reinterpret_cast<const SceneObject*>(reinterpret_cast<std::uintptr_t>(entry) & ~std::uintptr_t(1));
    }
    static SceneObject* sleeperEntry(const SceneObject* source) {
        return reinterpret_cast<SceneObject*>(reinterpret_cast<std::uintptr_t>(source) | 1u);
    }
    SceneObject* awake(std::size_t i) const;  // the child at i, woken if it sleeps
    Parts::SecondView childList() const { return parts_.seconds(); }
    Parts::FirstView componentList() const { return parts_.firsts(); }
    static constexpr std::size_t kNoChild = static_cast<std::size_t>(-1);
    // The first child's index with that name, asleep or not; kNoChild if there is none.
    std::size_t childIndexNamed(std::string_view n) const;
    // Where the template's `source` still sleeps among the children; kNoChild if it does not.
    std::size_t sleeperSlot(const SceneObject* source) const;
    friend class ChildRef;

    void refresh() const {
        if (dirty_) refreshNow();
    }
    void refreshNow() const;
    void markDirty();
    Vec3 toWorldInGeneral(Vec3 localPoint) const;
    Vec3 toLocalInGeneral(Vec3 worldPoint) const;
    void noteLocalTurn();
    void updateActiveInHierarchy(bool parentActive);
    Component* attach(std::unique_ptr<Component> c, const ComponentType& type);
    template <class T, class F> bool walk(F&& visit, bool includeInactive) const;

    // What marking moved and the loop's checks read sits first, in one cache line: a rig's
    // step marks thousands of followers moved and reads nothing else of them.
    std::uint32_t serial_;
    mutable std::uint32_t transformVersion_ = 0;
    std::uint8_t worldIndex_;
    bool activeSelf_ : 1 = true;
    bool activeInHierarchy_ : 1 = true;
    bool destroyed_ : 1 = false;
    bool blueprint_ : 1 = false;
    bool keptAcrossLoads_ : 1 = false;
    mutable bool dirty_ : 1 = false;
    mutable bool childrenDirty_ : 1 = false;  // every child is dirty (none read since marked)
    mutable bool plainWorld_ : 1 = false;     // see plainInWorld(); good while not dirty
    // Of the local transform, kept by its setters: no turn and a scale of exactly 1; a
    // position that turning by the identity gives back to the bit (see refreshNow).
    bool localUnturned_ : 1 = true;
    bool localPositionPlain_ : 1 = true;
    std::uint8_t componentHooks_ = 0;  // only ever gains bits: a superset is safe
    Name name_;
    SceneObject* parent_ = nullptr;
    // Components, then children. Mutable: reading a child may wake it.
    mutable Parts parts_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_ = Vec3::one();
    mutable Vec3 worldPos_{};
    mutable Quat worldRot_{};
    // After the floats, where the padding would be: 112 bytes in all, and a big crowd has
    // tens of thousands of objects.
    Name tag_;
};

// ---- templates ----

template <class T> T* SceneObject::add() {
    T* c = static_cast<T*>(attach(std::make_unique<T>(), ComponentType::of<T>()));
    if (!blueprint_) c->onCreated();  // like add(type): a box added in code takes part in physics
    return c;
}

template <class T> T* SceneObject::get() const {
    for (const auto& c : componentList())
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T, class F> bool SceneObject::walk(F&& visit, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    for (const auto& c : componentList())
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                if (visit(t)) return true;
    for (std::size_t i = 0; i < childList().size(); ++i) {
        SceneObject* ch = childList()[i];
        if (asleep(ch)) {
            if (!includeInactive && !sleeperSource(ch)->activeSelf_) continue;  // inactive, like its subtree
            ch = awake(i);
        }
        if (ch->walk<T>(visit, includeInactive)) return true;
    }
    return false;
}

template <class F> void SceneObject::forEachAwakeChild(F&& visit) const {
    for (std::size_t i = 0; i < childList().size(); ++i)
        if (!asleep(childList()[i])) visit(*childList()[i]);
}

template <class T> T* SceneObject::getInChildren(bool includeInactive) const {
    T* found = nullptr;
    walk<T>([&](T* t) { found = t; return true; }, includeInactive);
    return found;
}

template <class T> void SceneObject::getAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    walk<T>([&](T* t) { out.push_back(t); return false; }, includeInactive);
}

}  // namespace pf
