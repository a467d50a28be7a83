/*
 * Numbers component types for a global table, words what a field accepts for messages, and reads
 * or writes object references through a field's type-erased address. A type gets its number on
 * first request and keeps it. The reference helpers pick the cast by the field's childRef flag,
 * since a ChildRef and a plain pointer are laid out differently; they suit single object fields
 * only.
 */
#include "platform/scene/component_type.h"

#include <mutex>
#include <sstream>
#include <stdexcept>

#include "platform/scene/child_ref.h"
#include "platform/scene/scene_object.h"

namespace pf {

const ComponentType* detail::componentTypes[detail::kMaxComponentTypes] = {};

namespace {
// Guards both the count and the table's writes. Counting starts at 1 because index 0 means a type
// has no number yet, so entry 0 stays null.
std::mutex componentTypesMutex;
std::size_t componentTypeCount = 1;
}  // namespace

std::uint16_t detail::indexOf(const ComponentType& type) {
    std::lock_guard lock(componentTypesMutex);
    // Looked up under the lock, so two threads asking for the same new type get one number.
    if (const std::uint16_t known = type.index.load()) return known;
    if (componentTypeCount == kMaxComponentTypes) throw std::runtime_error("more than 4095 component types");
    // The entry is filled before the index is stored, so a nonzero index already leads to its
    // type.
    componentTypes[componentTypeCount] = &type;
    type.index.store(static_cast<std::uint16_t>(componentTypeCount));
    return static_cast<std::uint16_t>(componentTypeCount++);
}

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: return "a whole number from -2147483648 to 2147483647";
        case FieldKind::Float: return "a number a float can hold (at most 3.4e38 either way)";
        case FieldKind::Bool: return "true or false";
        case FieldKind::String: return "a string";
        case FieldKind::Vec3: return "an array of 3 numbers a float can hold";
        case FieldKind::Color: return "an array of 3 or 4 numbers from 0 to 1";
        case FieldKind::IntList: return "an array of whole numbers from -2147483648 to 2147483647";
        case FieldKind::FloatList: return "an array of numbers a float can hold";
        case FieldKind::StringList: return "an array of strings";
        case FieldKind::ObjectRef: return "an object path";
        case FieldKind::ObjectList: return "an array of object paths";
        case FieldKind::ComponentRef: return "an object path to an object with the component";
        case FieldKind::ComponentList: return "an array of object paths to objects with the component";
        case FieldKind::BlueprintRef: return "a template name";
        case FieldKind::ClipRef: return "a sound clip name";
        case FieldKind::ClipList: return "an array of sound clip names";
        case FieldKind::Custom: return "a value of the field's own form";
    }
    return "a value";
}

namespace {

// Stream formatting keeps six significant digits and drops trailing zeros: 0.5 stays "0.5", where
// std::to_string gives "0.500000".
std::string shortNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// Without bounds the kind's general wording serves. An Int bounded 1 to 5 gives "an integer from 1
// to 5"; a FloatList of at most 4 items, 0 to 1, gives "an array of at most 4 numbers from 0 to
// 1".
std::string fieldExpectation(const FieldInfo& field) {
    const FieldBounds& b = field.bounds;
    if (!b.set) return fieldKindName(field.kind);
    const bool whole = field.kind == FieldKind::Int || field.kind == FieldKind::IntList;
    const std::string range = " from " + shortNumber(b.least) + " to " + shortNumber(b.most);
    if (field.kind != FieldKind::IntList && field.kind != FieldKind::FloatList)
        return std::string(whole ? "an integer" : "a number") + range;
    std::string list = "an array of ";
    // The largest size_t stands for no limit on the item count, so none is mentioned.
    if (b.mostItems != std::size_t(-1)) list += "at most " + std::to_string(b.mostItems) + " ";
    return list + (whole ? "integers" : "numbers") + range;
}

// Applies to the field declared last, even one that replaced an earlier field of the same name, so
// it must directly follow that declaration.
ComponentType& ComponentType::within(double least, double most, std::size_t mostItems) {
    if (lastDeclared_ >= fields.size()) throw std::logic_error(name + ": bounds declared before any field");
    fields[lastDeclared_].bounds = {true, least, most, mostItems};
    return *this;
}

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// Reading a waiting ChildRef this way makes the sleeping child; use peekObjectIn to look without
// that effect.
SceneObject* objectIn(const FieldInfo& field, Component& c) {
    void* at = field.address(c);
    return field.childRef ? static_cast<ChildRef*>(at)->get() : *static_cast<SceneObject**>(at);
}

const SceneObject* peekObjectIn(const FieldInfo& field, const Component& c) {
    // The address getter takes a mutable component; the cast is only for that call, and nothing is
    // written through it.
    void* at = field.address(const_cast<Component&>(c));
    return field.childRef ? static_cast<const ChildRef*>(at)->peek() : *static_cast<SceneObject* const*>(at);
}

std::string objectPathIn(const FieldInfo& field, const Component& c) {
    void* at = field.address(const_cast<Component&>(c));
    if (field.childRef) return static_cast<const ChildRef*>(at)->path();
    const SceneObject* o = *static_cast<SceneObject* const*>(at);
    return o ? o->path() : std::string();
}

// Assigning to a waiting ChildRef drops its note of the template's child, so that child is not
// made by this.
void setObjectIn(const FieldInfo& field, Component& c, SceneObject* target) {
    void* at = field.address(c);
    if (field.childRef) *static_cast<ChildRef*>(at) = target;
    else *static_cast<SceneObject**>(at) = target;
}

}  // namespace pf
