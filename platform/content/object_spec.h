#pragma once
// What a content file describes, read and checked but not yet built: an object tree with
// template instances already expanded. Building from a checked tree cannot fail, so a file
// with any error never leaves anything half-built behind.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/vec.h"
#include "platform/scene/component_type.h"

namespace pf {

struct ObjectSpec;

// Where a reference leads once resolved: an object of the file being built, or one already
// in the world (an object kept across scene loads).
struct RefTarget {
    const ObjectSpec* spec = nullptr;
    SceneObject* existing = nullptr;
};

struct FieldSpec {
    const FieldInfo* info = nullptr;
    nlohmann::json value;
    std::string file, place;  // where it was written, for messages
    bool inTemplate = false;  // written in a template: only relative paths
    std::vector<RefTarget> targets;         // object and component references, one per path
    const Blueprint* blueprint = nullptr;   // template fields
    std::vector<const SoundClip*> clips;    // clip fields, one per name
};

struct ComponentSpec {
    const ComponentType* type = nullptr;
    std::optional<bool> enabled;
    std::vector<FieldSpec> fields;
};

struct ObjectSpec {
    std::string name, tag;
    bool active = true;
    Vec3 position{}, rotation{}, scale = Vec3::one();
    std::vector<ComponentSpec> components;
    std::vector<ObjectSpec> children;
};

}  // namespace pf
