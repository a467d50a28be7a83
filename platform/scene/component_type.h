#pragma once
// One descriptor per component class: its name in content files, how to make and copy it,
// which entry points it has, and its fields. The content loader, the template copier and
// the run report all read fields through these descriptors, so a field is declared once.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace pf {

class ChildRef;
class Component;
class SceneObject;
struct Blueprint;
struct SoundClip;
struct Color;

enum class FieldKind : std::uint8_t {
    Int, Float, Bool, String, Vec3, Color,
    IntList, FloatList, StringList,
    ObjectRef, ObjectList, ComponentRef, ComponentList, BlueprintRef, ClipRef, ClipList,
    // A value type that reads and writes its own JSON (see CustomField below): the loader
    // calls FieldInfo::fromJson, the run report FieldInfo::toJson.
    Custom,
};

const char* fieldKindName(FieldKind kind);

// Bounds a content file must keep for a number field or a list of numbers, beyond what the
// C++ type holds: a count that builds things (blocks per row, followers a gate makes) is
// refused at load time when no level could mean it, instead of running out of memory.
struct FieldBounds {
    bool set = false;
    double least = 0;
    double most = 0;
    std::size_t mostItems = std::size_t(-1);  // lists only

    bool admits(double v) const { return !set || (v >= least && v <= most); }
};

struct ComponentType;

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // An object reference kept as a ChildRef (child_ref.h), not a SceneObject*.
    bool childRef = false;
    void* (*address)(Component&);
    // Component references go through these two so that casts stay correct.
    const ComponentType* target = nullptr;
    Component* (*getRef)(Component&, std::size_t index) = nullptr;
    bool (*setRef)(Component&, std::size_t index, Component*) = nullptr;  // false: wrong type
    std::size_t (*refCount)(Component&) = nullptr;  // length of a component list
    // Custom fields only. fromJson gets the field's address and the value as written in the
    // file; on refusal it says what was expected in `error` and leaves the field as it was.
    bool (*fromJson)(void* field, const nlohmann::json& value, std::string& error) = nullptr;
    nlohmann::json (*toJson)(const void* field) = nullptr;
    // The same judgement as fromJson, without a component: for checking a file before building.
    bool (*checkJson)(const nlohmann::json& value, std::string& error) = nullptr;
    FieldBounds bounds;
};

// What a file must write for the field, bounds included ("an integer from 0 to 256").
std::string fieldExpectation(const FieldInfo& field);

// An object reference field's object, whichever C++ type holds it. Reading makes a child
// that the reference waits for; peeking does not (it gives the template's child then).
SceneObject* objectIn(const FieldInfo& field, Component& c);
const SceneObject* peekObjectIn(const FieldInfo& field, const Component& c);
void setObjectIn(const FieldInfo& field, Component& c, SceneObject* target);
// The object's path, without making a child the reference waits for; empty for none.
std::string objectPathIn(const FieldInfo& field, const Component& c);

// A field type outside the built-in kinds opts in by specialising this with
//   static constexpr bool defined = true;
//   static bool fromJson(F& field, const nlohmann::json& value, std::string& error);
//   static nlohmann::json toJson(const F& field);
// visible wherever the field is declared (e.g. platform/screen/vec2_field.h).
template <class F> struct CustomField {
    static constexpr bool defined = false;
};

enum Hook : std::uint8_t {
    HookFrame = 1, HookPhysics = 2, HookContactBegin = 4, HookWoken = 8, HookCreated = 16, HookContactEnd = 32,
    HookLiveChanged = 64,
};

struct ComponentType {
    std::string name;
    std::uint8_t hooks = 0;
    std::unique_ptr<Component> (*make)() = nullptr;
    std::unique_ptr<Component> (*copy)(const Component&) = nullptr;
    bool (*isInstance)(const Component&) = nullptr;
    std::vector<FieldInfo> fields;
    // Disabled, one does nothing on being made nor while its object is active (the class says
    // so with `static constexpr bool kIdleWhenDisabled = true`): a template's child holding
    // only such components may be made when it is first asked for.
    bool idleWhenDisabled = false;
    // Its place in detail::componentTypes: a component keeps these two bytes instead of a
    // pointer, and a crowd has many thousands of components. 0 until the first is attached.
    mutable std::atomic<std::uint16_t> index{0};

    const FieldInfo* field(std::string_view fieldName) const;

    // The one descriptor of T. T names itself with `static constexpr const char* kTypeName`.
    template <class T> static ComponentType& of();

    template <auto Member> ComponentType& field(std::string fieldName);
    // Bounds the field declared last: .field<&TembokController::column>("column").within(0, 256)
    ComponentType& within(double least, double most, std::size_t mostItems = std::size_t(-1));

private:
    std::size_t lastDeclared_ = 0;
};

namespace detail {
inline constexpr std::size_t kMaxComponentTypes = 4096;
// Every descriptor that has had a component attached, by its index; slot 0 is unused.
extern const ComponentType* componentTypes[kMaxComponentTypes];
// The descriptor's index, handed out on first use.
std::uint16_t indexOf(const ComponentType& type);
}  // namespace detail

// The kind of a C++ field type, checked at compile time so a wrong declaration fails to build.
template <class F> struct FieldKindOf;
template <> struct FieldKindOf<int> { static constexpr FieldKind value = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind value = FieldKind::Float; };
template <> struct FieldKindOf<bool> { static constexpr FieldKind value = FieldKind::Bool; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind value = FieldKind::String; };
template <> struct FieldKindOf<Vec3> { static constexpr FieldKind value = FieldKind::Vec3; };
template <> struct FieldKindOf<Color> { static constexpr FieldKind value = FieldKind::Color; };
template <> struct FieldKindOf<std::vector<int>> { static constexpr FieldKind value = FieldKind::IntList; };
template <> struct FieldKindOf<std::vector<float>> { static constexpr FieldKind value = FieldKind::FloatList; };
template <> struct FieldKindOf<std::vector<std::string>> { static constexpr FieldKind value = FieldKind::StringList; };
template <> struct FieldKindOf<SceneObject*> { static constexpr FieldKind value = FieldKind::ObjectRef; };
template <> struct FieldKindOf<ChildRef> { static constexpr FieldKind value = FieldKind::ObjectRef; };
template <> struct FieldKindOf<std::vector<SceneObject*>> { static constexpr FieldKind value = FieldKind::ObjectList; };
template <> struct FieldKindOf<const Blueprint*> { static constexpr FieldKind value = FieldKind::BlueprintRef; };
template <> struct FieldKindOf<const SoundClip*> { static constexpr FieldKind value = FieldKind::ClipRef; };
template <> struct FieldKindOf<std::vector<const SoundClip*>> { static constexpr FieldKind value = FieldKind::ClipList; };

namespace detail {
template <class M> struct MemberTraits;
template <class C, class F> struct MemberTraits<F C::*> {
    using Class = C;
    using Field = F;
};
template <class F> struct IsComponentPtr : std::false_type {};
template <class T> struct IsComponentPtr<T*> : std::is_base_of<Component, T> { using Target = T; };
template <class F> struct IsComponentList : std::false_type {};
template <class T> struct IsComponentList<std::vector<T*>> : std::is_base_of<Component, T> { using Target = T; };
}  // namespace detail

}  // namespace pf
