#pragma once
// The base of every component. Entry points are called by the loop:
//   onCreated       when the object is made or loaded, even if the component is disabled;
//   onStart         once, before its first frame step, the first time it is enabled on an
//                   active object;
//   onFrame         each frame; onPhysicsStep each physics step (0.02 s of game time);
//   onContactBegin / onContactEnd  when a trigger contact with another box begins or ends;
//   onLiveChanged   when a started component starts or stops running.
// A disabled component, or one on an inactive object, runs no frame or physics step.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/routine/routine.h"
#include "platform/scene/component_type.h"

namespace pf {

class SceneObject;
class BoxVolume;
class Engine;
class World;

class Component {
public:
    virtual ~Component() = default;

    virtual void onCreated() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onContactBegin(BoxVolume& /*other*/) {}
    virtual void onContactEnd(BoxVolume& /*other*/) {}
    // When the component or its object is destroyed (or removed): let go of engine services.
    virtual void onDestroyed() {}
    // Started, then idle (disabled or on an inactive object), and live again: called where
    // starts are, at the beginning of the next frame. Lets a component notice that it was
    // shown again without watching every frame.
    virtual void onWoken() {}
    // A started component starts or stops running there and then: enabled or disabled, or its
    // object activated or deactivated. For one that keeps time without a frame step.
    virtual void onLiveChanged(bool /*live*/) {}

    SceneObject& object() const { return *object_; }
    World& world() const;
    Engine& engine() const;
    const ComponentType& type() const { return *detail::componentTypes[typeIndex_]; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool started() const { return started_; }
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool live() const;

    // Runs the routine's first step now; it ends unfinished when this object is deactivated.
    RoutineId startRoutine(Routine routine);
    // For a component whose frame step has nothing to do for a while: it leaves the frame
    // list until resumeFrameSteps, so a crowd of idle parts costs nothing per frame.
    void pauseFrameSteps() { framePaused_ = true; }
    void resumeFrameSteps();
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    std::uint32_t routineCount() const { return routineCount_; }

protected:
    Component() = default;
    // Copies carry the field values only; the copy belongs to no object yet.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class SceneObject;
    friend class World;
    friend class Scheduler;
    // Tells a started component of a kind that listens that it starts or stops running.
    void liveChanged(bool live) {
        if (started_ && (type().hooks & HookLiveChanged)) onLiveChanged(live);
    }

    SceneObject* object_ = nullptr;
    // Packed beside the count: a crowd has many thousands of components.
    std::uint32_t routineCount_ = 0;
    std::uint16_t typeIndex_ = 0;  // in detail::componentTypes
    bool enabled_ : 1 = true;
    bool started_ : 1 = false;
    bool destroyed_ : 1 = false;
    bool listed_ : 1 = false;  // in the world's pending-start list
    // In the world's frame / physics lists. Components that are off or on inactive objects
    // leave those lists and come back when they may run again, so idle parts of a big crowd
    // cost nothing per frame.
    bool frameListed_ : 1 = false;
    bool physicsListed_ : 1 = false;
    bool framePaused_ : 1 = false;
};

// ---- ComponentType templates (they need the full Component) ----

template <class T> ComponentType& ComponentType::of() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from pf::Component");
    static ComponentType* type = [] {
        auto* t = new ComponentType;  // lives for the whole program, like the class itself
        t->name = T::kTypeName;
        if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) t->hooks |= HookFrame;
        if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) t->hooks |= HookPhysics;
        // Apart: most listeners only care when a contact begins, and ends are as many.
        if constexpr (!std::is_same_v<decltype(&T::onContactBegin), void (Component::*)(BoxVolume&)>)
            t->hooks |= HookContactBegin;
        if constexpr (!std::is_same_v<decltype(&T::onContactEnd), void (Component::*)(BoxVolume&)>)
            t->hooks |= HookContactEnd;
        if constexpr (!std::is_same_v<decltype(&T::onWoken), void (Component::*)()>) t->hooks |= HookWoken;
        if constexpr (!std::is_same_v<decltype(&T::onCreated), void (Component::*)()>) t->hooks |= HookCreated;
        if constexpr (!std::is_same_v<decltype(&T::onLiveChanged), void (Component::*)(bool)>)
            t->hooks |= HookLiveChanged;
        if constexpr (std::is_default_constructible_v<T>)
            t->make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        if constexpr (std::is_copy_constructible_v<T>)
            t->copy = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        t->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (requires { T::kIdleWhenDisabled; }) t->idleWhenDisabled = T::kIdleWhenDisabled;
        return t;
    }();
    return *type;
}

template <auto Member> ComponentType& ComponentType::field(std::string fieldName) {
    using Traits = detail::MemberTraits<decltype(Member)>;
    using C = typename Traits::Class;
    using F = typename Traits::Field;
    FieldInfo info;
    info.name = std::move(fieldName);
    info.address = [](Component& c) -> void* { return &(static_cast<C&>(c).*Member); };
    if constexpr (detail::IsComponentPtr<F>::value) {
        using Target = typename detail::IsComponentPtr<F>::Target;
        info.kind = FieldKind::ComponentRef;
        info.target = &ComponentType::of<Target>();
        info.getRef = [](Component& c, std::size_t) -> Component* { return static_cast<C&>(c).*Member; };
        info.setRef = [](Component& c, std::size_t, Component* v) {
            auto* t = dynamic_cast<Target*>(v);
            if (v && !t) return false;
            static_cast<C&>(c).*Member = t;
            return true;
        };
    } else if constexpr (detail::IsComponentList<F>::value) {
        using Target = typename detail::IsComponentList<F>::Target;
        info.kind = FieldKind::ComponentList;
        info.target = &ComponentType::of<Target>();
        info.getRef = [](Component& c, std::size_t i) -> Component* {
            auto& list = static_cast<C&>(c).*Member;
            return i < list.size() ? list[i] : nullptr;
        };
        info.setRef = [](Component& c, std::size_t i, Component* v) {
            auto* t = dynamic_cast<Target*>(v);
            if (v && !t) return false;
            auto& list = static_cast<C&>(c).*Member;
            if (list.size() <= i) list.resize(i + 1, nullptr);
            list[i] = t;
            return true;
        };
        info.refCount = [](Component& c) -> std::size_t { return (static_cast<C&>(c).*Member).size(); };
    } else if constexpr (CustomField<F>::defined) {
        using Codec = CustomField<F>;
        info.kind = FieldKind::Custom;
        info.fromJson = [](void* at, const nlohmann::json& v, std::string& error) {
            return Codec::fromJson(*static_cast<F*>(at), v, error);
        };
        info.toJson = [](const void* at) { return Codec::toJson(*static_cast<const F*>(at)); };
        info.checkJson = [](const nlohmann::json& v, std::string& error) {
            F scratch{};
            return Codec::fromJson(scratch, v, error);
        };
    } else {
        info.kind = FieldKindOf<F>::value;
        info.childRef = std::is_same_v<F, ChildRef>;
    }
    // Declaring a field again (a second registry set up in the same program) replaces it:
    // the descriptor is one per class, and a list that grew with every registry would make
    // every copy and check walk the fields many times over.
    for (FieldInfo& existing : fields)
        if (existing.name == info.name) {
            existing = std::move(info);
            lastDeclared_ = std::size_t(&existing - fields.data());
            return *this;
        }
    fields.push_back(std::move(info));
    lastDeclared_ = fields.size() - 1;
    return *this;
}

}  // namespace pf
