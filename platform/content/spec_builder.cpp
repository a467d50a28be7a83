/*
 * Turns checked ObjectSpec trees into live objects in two stages. Resolver walks the trees and
 * fills each reference field's targets with a spec of the same trees or an object already in the
 * world, gathering problems so that they are thrown together. Builder then makes the objects, sets
 * their fields by looking targets up in its spec-to-object map, and for scenes announces the
 * components. Targets and map both hold addresses of specs, so the trees must not be moved, copied
 * over or resized between resolving and the end of building.
 */
#include "platform/content/spec_builder.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/content/content_error.h"
#include "platform/content/field_json.h"
#include "platform/json/json_text.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pf {

namespace {

using nlohmann::json;

// Kinds whose JSON is a path, or a list of paths, that Resolver must follow; blueprints and clips
// are names and already carry their pointers in the FieldSpec.
bool isReference(FieldKind k) {
    return k == FieldKind::ObjectRef || k == FieldKind::ObjectList || k == FieldKind::ComponentRef ||
           k == FieldKind::ComponentList;
}

bool isComponentReference(FieldKind k) { return k == FieldKind::ComponentRef || k == FieldKind::ComponentList; }

// Whether components of `type` are also of `target` (a subclass counts): asked of a
// throwaway instance once per pair.
bool isA(const ComponentType* type, const ComponentType* target) {
    if (type == target) return true;
    static std::map<std::pair<const ComponentType*, const ComponentType*>, bool> known;
    // The pair is entered as false, and that answer stays when type cannot be made or target has
    // no isInstance. A pair seen before skips the instance and returns the stored answer.
    auto [it, fresh] = known.try_emplace({type, target}, false);
    if (fresh && type->make && target->isInstance) it->second = target->isInstance(*type->make());
    return it->second;
}

// An existing object can be asked for its component directly. A spec has no components yet, so its
// declared types are compared instead. One of the two pointers must be set, so an empty target
// must not be passed.
bool carries(const RefTarget& t, const ComponentType* target) {
    if (t.existing) return t.existing->findComponent(*target) != nullptr;
    return std::any_of(t.spec->components.begin(), t.spec->components.end(),
                       [&](const ComponentSpec& c) { return isA(c.type, target); });
}

// When siblings share a name, the first in file order wins.
const ObjectSpec* childNamed(const ObjectSpec& o, std::string_view name) {
    for (const ObjectSpec& c : o.children)
        if (c.name == name) return &c;
    return nullptr;
}

// Resolves paths against the trees as they will be built. It keeps a reference to the roots and
// writes pointers to specs into the fields, so it must not outlive the trees.
class Resolver {
public:
    Resolver(const std::vector<ObjectSpec>& roots, TreeKind kind, const World* world)
        : roots_(roots), scene_(kind == TreeKind::Scene), world_(world) {}

    std::vector<ContentError> problems;

    void walk(ObjectSpec& o) {
        // chain_ runs from the root down to the object being visited, and relative paths start at
        // its end. The pop below keeps it balanced for the next sibling.
        chain_.push_back(&o);
        for (ComponentSpec& c : o.components)
            for (FieldSpec& f : c.fields)
                if (isReference(f.info->kind)) resolveField(f);
        for (ObjectSpec& child : o.children) walk(child);
        chain_.pop_back();
    }

private:
    void resolveField(FieldSpec& f) {
        // Cleared so that resolving a tree again does not double its targets.
        f.targets.clear();
        const bool list = f.value.is_array();
        // A single value is wrapped as a list of one, so both forms share the loop and a single
        // field ends with exactly one target.
        const json items = list ? f.value : json::array({f.value});
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string place = list ? f.place + "/" + std::to_string(i) : f.place;
            if (items[i].is_null()) {
                // An empty target holds the place of a null: ["A", null, "B"] gives three targets,
                // and index 2 still belongs to "B".
                f.targets.push_back({});
                continue;
            }
            try {
                RefTarget t = find(f, items[i].get<std::string>(), place);
                // Finding the object is not enough for a component field: it must also hold a
                // component of the declared class, or building would set a null without a word.
                if (isComponentReference(f.info->kind) && !carries(t, f.info->target))
                    throw ContentError(ContentErrorId::DanglingReference, f.file, place,
                                       "a path to an object with a " + f.info->target->name + " component");
                f.targets.push_back(t);
            } catch (const ContentError& e) {
                problems.push_back(e);
                // Keeps the targets in step with the values after an error, so the remaining paths
                // are still checked and reported.
                f.targets.push_back({});
            }
        }
    }

    RefTarget find(const FieldSpec& f, const std::string& path, const std::string& place) const {
        if (!path.empty() && path[0] == '/') {
            // Judged by where the field was written, not by the tree being resolved: a scene also
            // contains fields that came from expanded templates.
            if (f.inTemplate)
                throw ContentError(ContentErrorId::DanglingReference, f.file, place,
                                   "a relative path (a template holds only relative references)");
            // The file's own objects come first, so a kept object in the world is found only when
            // no object of the file has that path.
            if (const ObjectSpec* s = findAbsolute(path)) return {s, nullptr};
            if (SceneObject* o = world_ ? world_->findPath(path) : nullptr) return {nullptr, o};
        } else if (const ObjectSpec* s = findRelative(path)) {
            return {s, nullptr};
        }
        throw ContentError(ContentErrorId::DanglingReference, f.file, place,
                           "a path to an object, not \"" + printable(path) + "\", which leads nowhere");
    }

    const ObjectSpec* findAbsolute(const std::string& path) const {
        // The leading slash is dropped below, so "/A/B" is followed as "A/B" from above the roots.
        std::vector<const ObjectSpec*> chain;  // empty: the scene's level, above its roots
        return follow(chain, path.substr(1));
    }

    const ObjectSpec* findRelative(const std::string& path) const {
        // A copy, because follow pops and pushes while it walks and chain_ must survive for the
        // next field.
        std::vector<const ObjectSpec*> chain(chain_.begin(), chain_.end());
        return follow(chain, path);
    }

    // Walks `path` from the last object of `chain` (its ancestors before it, for "..");
    // an empty chain stands for the scene's level, where names are roots.
    const ObjectSpec* follow(std::vector<const ObjectSpec*>& chain, const std::string& path) const {
        // Takes one part per round. In a scene, "../Sibling" from a root pops the chain to empty
        // and then looks "Sibling" up among the roots. With "a/", from equals the size after "a",
        // so one more round sees the empty part and refuses it.
        std::size_t from = 0;
        while (from <= path.size()) {
            std::size_t slash = path.find('/', from);
            if (slash == std::string::npos) slash = path.size();
            const std::string part = path.substr(from, slash - from);
            from = slash + 1;
            if (part.empty()) return nullptr;  // "", "a//b" and "a/" name no object, not the holder
            if (part == ".") continue;
            if (part == "..") {
                // Nothing lies above the scene's level, and a template may not climb past its one
                // root.
                if (chain.empty() || (!scene_ && chain.size() == 1)) return nullptr;
                chain.pop_back();
                continue;
            }
            const ObjectSpec* next = chain.empty() ? rootNamed(part) : childNamed(*chain.back(), part);
            if (!next) return nullptr;
            chain.push_back(next);
        }
        // A path that ends at the scene's level, such as ".." from a root, names no object.
        return chain.empty() ? nullptr : chain.back();
    }

    const ObjectSpec* rootNamed(std::string_view name) const {
        // A template's root has no siblings to reach by name.
        if (!scene_) return nullptr;
        for (const ObjectSpec& r : roots_)
            if (r.name == name) return &r;
        return nullptr;
    }

    const std::vector<ObjectSpec>& roots_;
    bool scene_;
    const World* world_;
    std::vector<ObjectSpec*> chain_;
};

// ---- building ----

class Builder {
public:
    Builder(World& world, bool prototype) : world_(world), prototype_(prototype) {}

    // Makes the object, its components and then its children, depth first. Fields wait for
    // setFields, since a target may not exist yet.
    SceneObject& make(const ObjectSpec& spec, SceneObject* parent) {
        SceneObject& o = prototype_ ? world_.createBlueprintObject(spec.name, parent) : world_.create(spec.name, parent);
        made_[&spec] = &o;
        o.setTag(spec.tag);
        o.setLocalPosition(spec.position);
        o.setLocalEuler(spec.rotation);
        o.setLocalScale(spec.scale);
        // Added without onCreated, which must wait until the references are set; created_
        // remembers the order for announce.
        for (const ComponentSpec& c : spec.components) created_.push_back(o.addUnannounced(*c.type));
        for (const ObjectSpec& child : spec.children) make(child, &o);
        o.setActive(spec.active);
        return o;
    }

    // Once every object exists, so that references reach objects made later in the file.
    void setFields(const ObjectSpec& spec) {
        SceneObject& o = *made_.at(&spec);
        for (std::size_t i = 0; i < spec.components.size(); ++i) {
            const ComponentSpec& cs = spec.components[i];
            // Relies on make having added the components in spec order, so index i means the same
            // component in both lists.
            Component& c = *o.components()[i];
            for (const FieldSpec& f : cs.fields) setField(c, f);
            // Left alone unless the file stated it, so the class's own default stands.
            if (cs.enabled) c.setEnabled(*cs.enabled);
        }
        for (const ObjectSpec& child : spec.children) setFields(child);
    }

    // In creation order. Taken as a list first: onCreated may make objects of its own.
    void announce() const {
        for (Component* c : created_) c->onCreated();
    }

private:
    SceneObject* object(const RefTarget& t) const {
        if (t.existing) return t.existing;
        // An empty target, from a null in the file, becomes a null pointer.
        return t.spec ? made_.at(t.spec) : nullptr;
    }

    void setField(Component& c, const FieldSpec& f) {
        const FieldInfo& info = *f.info;
        switch (info.kind) {
            // Index 0 exists because resolveField pushes one target for a single value, even for
            // null.
            case FieldKind::ObjectRef: setObjectIn(info, c, object(f.targets[0])); break;
            case FieldKind::ObjectList: {
                auto& list = *static_cast<std::vector<SceneObject*>*>(info.address(c));
                list.clear();
                for (const RefTarget& t : f.targets) list.push_back(object(t));
                break;
            }
            case FieldKind::ComponentRef:
            case FieldKind::ComponentList:
                for (std::size_t i = 0; i < f.targets.size(); ++i) {
                    SceneObject* o = object(f.targets[i]);
                    info.setRef(c, i, o ? o->findComponent(*info.target) : nullptr);
                }
                break;
            case FieldKind::BlueprintRef: *static_cast<const Blueprint**>(info.address(c)) = f.blueprint; break;
            // Reading the field stored one entry for a single clip, null included, so index 0
            // exists.
            case FieldKind::ClipRef: *static_cast<const SoundClip**>(info.address(c)) = f.clips[0]; break;
            case FieldKind::ClipList: *static_cast<std::vector<const SoundClip*>*>(info.address(c)) = f.clips; break;
            default: writePlainField(c, info, f.value); break;
        }
    }

    World& world_;
    bool prototype_;
    // Keyed by the spec's address, which is also what a RefTarget holds.
    std::unordered_map<const ObjectSpec*, SceneObject*> made_;
    std::vector<Component*> created_;
};

}  // namespace

void resolveReferences(std::vector<ObjectSpec>& roots, TreeKind kind, const World* world) {
    Resolver r(roots, kind, world);
    for (ObjectSpec& root : roots) r.walk(root);
    // Thrown after the last root, so one load reports the bad references of the whole file.
    throwProblems(r.problems);
}

std::vector<SceneObject*> buildScene(World& world, const std::vector<ObjectSpec>& roots) {
    Builder b(world, false);
    std::vector<SceneObject*> made;
    // All roots are made before any field is set: a field in the first root may point into the
    // second, and made_.at would throw if that object were missing.
    for (const ObjectSpec& r : roots) made.push_back(&b.make(r, nullptr));
    for (const ObjectSpec& r : roots) b.setFields(r);
    b.announce();
    return made;
}

SceneObject& buildPrototype(World& world, const ObjectSpec& root) {
    Builder b(world, true);
    SceneObject& made = b.make(root, nullptr);
    b.setFields(root);
    // No announce here, so the prototype's components do not hear onCreated from this build.
    return made;
}

}  // namespace pf
