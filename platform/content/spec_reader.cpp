/*
 * Reads a scene or template document into ObjectSpec trees, checking shapes, names and bounds on
 * the way. readObject recurses through children and hands objects with a "template" key to
 * readInstance, which starts from the template's tree and lays the instance's changes over it. A
 * failed check throws through fail; attempt catches it at the smallest step that can be skipped
 * and stores it in problems_, so reading goes on. readScene and readTemplate throw what was
 * gathered before returning, so trees with gaps left by errors do not get out. Reference paths are
 * kept as written, to be resolved later.
 */
#include "platform/content/spec_reader.h"

#include <algorithm>
#include <initializer_list>

#include "platform/content/field_json.h"
#include "platform/json/json_text.h"

namespace pf {

namespace {

using nlohmann::json;

// Also the keys an override entry may change, so "template" and "overrides" are refused there.
const std::initializer_list<const char*> kObjectKeys = {"name", "tag", "active", "position", "rotation",
                                                        "scale", "components", "children"};
const std::initializer_list<const char*> kInstanceKeys = {"template", "name", "tag", "active", "position",
                                                          "rotation", "scale", "components", "children",
                                                          "overrides"};

bool allowed(const std::string& key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// Joins the keys for messages, as in "name, tag, active".
std::string keyList(std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

// Extends a JSON Pointer to the place of an error. The key is escaped so that a slash inside it
// does not read as another level; the index form below needs no escaping.
std::string at(const std::string& place, const std::string& key) { return place + "/" + pointerToken(key); }
std::string at(const std::string& place, std::size_t index) { return place + "/" + std::to_string(index); }

// Does not check its input; jsonFitsField must have accepted the value as a Vec3.
Vec3 vec3(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// Finds an object by a relative path inside a tree under construction ("." is the root).
ObjectSpec* findInside(ObjectSpec& root, const std::string& path) {
    // Goes one child down per part: "Arm/Hand" finds "Arm" among the root's children, then "Hand"
    // among Arm's. There is no step upwards, since ".." is compared with child names like other
    // parts.
    ObjectSpec* cur = &root;
    std::size_t from = 0;
    while (cur && from <= path.size()) {
        std::size_t slash = path.find('/', from);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(from, slash - from);
        from = slash + 1;
        if (part.empty()) return nullptr;  // "", "a//b" and "a/" name no object, not the root
        if (part == ".") continue;
        auto it = std::find_if(cur->children.begin(), cur->children.end(),
                               [&](const ObjectSpec& c) { return c.name == part; });
        // Points into the children vector, so the result holds only until that vector grows or
        // moves. With duplicate names the first child wins.
        cur = it == cur->children.end() ? nullptr : &*it;
    }
    return cur;
}

}  // namespace

std::string pointerToken(const std::string& key) {
    std::string out;
    // Works character by character so that the "~" of a new escape is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char ch : printable(key)) {
        if (ch == '~') out += "~0";
        else if (ch == '/') out += "~1";
        else out += ch;
    }
    return out;
}

std::string lineColumn(const std::string& text, std::size_t byteOffset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byteOffset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Does not return, so the lines after a failed check may take the checked shape for granted.
void SpecReader::fail(ContentErrorId id, const std::string& place, const std::string& expected) const {
    throw ContentError(id, file, place, expected);
}

// Returns false after a ContentError, so the caller can skip what depended on the step. Other
// exceptions pass through, and whatever the step changed before failing stays changed.
template <class F> bool SpecReader::attempt(F&& step) const {
    try {
        step();
        return true;
    } catch (const ContentError& e) {
        collectProblems(e, problems_);
        return false;
    }
}

std::vector<ObjectSpec> SpecReader::readScene(const json& doc) const {
    // Thrown at once rather than gathered: nothing else can be read from a document that is not an
    // object.
    if (!doc.is_object()) fail(ContentErrorId::WrongType, "", "an object {\"objects\": [...]}");
    for (const auto& item : doc.items()) {
        const std::string& key = item.key();
        if (key != "objects")
            attempt([&] { fail(ContentErrorId::UnknownKey, at("", key), "only the key \"objects\" in a scene"); });
    }
    std::vector<ObjectSpec> roots;
    const auto objects = doc.find("objects");  // by reference: a scene's whole tree is not copied
    // A scene without "objects" is an empty scene, unless an unknown key was found above.
    if (objects == doc.end()) {
        throwProblems(problems_);
        return roots;
    }
    const json& list = *objects;
    if (attempt([&] { if (!list.is_array()) fail(ContentErrorId::WrongType, "/objects", "an array of objects"); }))
        for (std::size_t i = 0; i < list.size(); ++i) roots.push_back(readObject(list[i], at("/objects", i)));
    throwProblems(problems_);
    return roots;
}

ObjectSpec SpecReader::readTemplate(const json& doc) const {
    // The document itself is the root object, so its place is the empty pointer. The root may
    // itself be an instance of another template.
    ObjectSpec root = readObject(doc, "");
    throwProblems(problems_);
    return root;
}

ObjectSpec SpecReader::readObject(const json& obj, const std::string& place) const {
    ObjectSpec spec;
    if (!attempt([&] { if (!obj.is_object()) fail(ContentErrorId::WrongType, place, "an object"); })) return spec;
    if (obj.contains("template")) return readInstance(obj, place);
    for (const auto& item : obj.items()) {
        const std::string& key = item.key();
        if (!allowed(key, kObjectKeys))
            attempt([&] { fail(ContentErrorId::UnknownKey, at(place, key), "one of the object keys " + keyList(kObjectKeys)); });
    }
    applyKeys(spec, obj, place);
    // No merging here: two components of the same class in a plain object stay two.
    if (obj.contains("components")) addComponents(spec, obj["components"], at(place, "components"), false);
    if (obj.contains("children")) addChildren(spec, obj["children"], at(place, "children"));
    return spec;
}

// Layers are applied from the general to the specific: the template's tree, the instance's own
// keys, components and children, then the overrides. Overrides come last so that their paths can
// also reach children the instance adds, and so that an override of "." beats the instance's own
// keys.
ObjectSpec SpecReader::readInstance(const json& obj, const std::string& place) const {
    for (const auto& item : obj.items()) {
        const std::string& key = item.key();
        if (!allowed(key, kInstanceKeys))
            attempt([&] { fail(ContentErrorId::UnknownKey, at(place, key), "one of the instance keys " + keyList(kInstanceKeys)); });
    }
    ObjectSpec spec;  // stays empty when the template cannot be had; the rest is still read
    attempt([&] {
        // The key is known to exist because readObject tested for it; operator[] on a const object
        // must not be asked for a missing key.
        const json& name = obj["template"];
        if (!name.is_string()) fail(ContentErrorId::WrongType, at(place, "template"), "a template name");
        spec = sources.templateTree(name.get<std::string>(), file, at(place, "template"));
    });
    applyKeys(spec, obj, place);
    if (obj.contains("components")) addComponents(spec, obj["components"], at(place, "components"), true);
    if (obj.contains("children")) addChildren(spec, obj["children"], at(place, "children"));
    if (obj.contains("overrides")) applyOverrides(spec, obj["overrides"], at(place, "overrides"));
    return spec;
}

// Keys that are absent leave the spec as it is, which is the default for a new object and the
// template's value for an instance. Each key has its own attempt, so a bad "position" does not
// hide a bad "scale".
void SpecReader::applyKeys(ObjectSpec& spec, const json& obj, const std::string& place) const {
    auto text = [&](const char* key, std::string& out) {
        if (!obj.contains(key)) return;
        if (!obj[key].is_string()) fail(ContentErrorId::WrongType, at(place, key), "a string");
        out = obj[key].get<std::string>();
    };
    auto vector = [&](const char* key, Vec3& out) {
        if (!obj.contains(key)) return;
        if (!jsonFitsField(FieldKind::Vec3, obj[key]))
            fail(ContentErrorId::WrongType, at(place, key), "an array of 3 numbers");
        out = vec3(obj[key]);
    };
    attempt([&] {
        // Read into a local first, so a name with a slash does not reach the spec. In a path,
        // "a/b" would be taken for a child "b" of "a".
        std::string name = spec.name;
        text("name", name);
        if (name.find('/') != std::string::npos)
            fail(ContentErrorId::WrongType, at(place, "name"), "a name without \"/\" (paths use it)");
        spec.name = name;
    });
    attempt([&] { text("tag", spec.tag); });
    attempt([&] {
        if (!obj.contains("active")) return;
        if (!obj["active"].is_boolean()) fail(ContentErrorId::WrongType, at(place, "active"), "true or false");
        spec.active = obj["active"].get<bool>();
    });
    attempt([&] { vector("position", spec.position); });
    attempt([&] { vector("rotation", spec.rotation); });
    attempt([&] { vector("scale", spec.scale); });
}

// With merge, an entry changes the first component of exactly the same class, and is added when
// there is none. Two entries of one class in the same merged list therefore end as one component.
// Without merge, each entry is added.
void SpecReader::addComponents(ObjectSpec& spec, const json& list, const std::string& place, bool merge) const {
    if (!attempt([&] { if (!list.is_array()) fail(ContentErrorId::WrongType, place, "an array of components"); }))
        return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ComponentSpec c;
        // A component whose type cannot be read is dropped whole, and the next one is still tried.
        if (!attempt([&] { c = readComponent(list[i], at(place, i)); })) continue;
        auto same = std::find_if(spec.components.begin(), spec.components.end(),
                                 [&](const ComponentSpec& o) { return o.type == c.type; });
        if (!merge || same == spec.components.end()) {
            spec.components.push_back(std::move(c));
            continue;
        }
        // An entry that does not mention "enabled" keeps the earlier setting.
        if (c.enabled) same->enabled = c.enabled;
        for (FieldSpec& f : c.fields) {
            // Merges field by field: with speed 2 and radius 1 in the template and speed 5 in the
            // instance, the result is speed 5 and radius 1. The whole FieldSpec is replaced, so
            // messages and the relative-path rule follow the place of the new value. A list is
            // replaced, not joined.
            auto old = std::find_if(same->fields.begin(), same->fields.end(),
                                    [&](const FieldSpec& o) { return o.info == f.info; });
            if (old == same->fields.end()) same->fields.push_back(std::move(f));
            else *old = std::move(f);
        }
    }
}

// Children are added after those already there, also for instances; nothing is matched by name.
void SpecReader::addChildren(ObjectSpec& spec, const json& list, const std::string& place) const {
    if (!attempt([&] { if (!list.is_array()) fail(ContentErrorId::WrongType, place, "an array of objects"); })) return;
    for (std::size_t i = 0; i < list.size(); ++i) spec.children.push_back(readObject(list[i], at(place, i)));
}

void SpecReader::applyOverrides(ObjectSpec& root, const json& overrides, const std::string& place) const {
    if (!attempt([&] {
            if (!overrides.is_object()) fail(ContentErrorId::WrongType, place, "an object of paths inside the copy");
        }))
        return;
    // Entries come in sorted key order, not file order, and each path is looked up in the tree as
    // earlier entries left it. If "Arm" is renamed, a later "Arm/Hand" is searched under the new
    // names.
    for (const auto& item : overrides.items()) {
        const std::string& path = item.key();
        const json& change = item.value();
        // The path is one key, so "Arm/Hand" appears in the place as "Arm~1Hand".
        const std::string here = at(place, path);
        // Stays valid below, because the changes grow the target's own lists and not the vector
        // that holds it.
        ObjectSpec* target = findInside(root, path);
        const bool usable = attempt([&] {
            if (!target) fail(ContentErrorId::DanglingReference, here, "a path to an object inside the template copy");
            if (!change.is_object()) fail(ContentErrorId::WrongType, here, "an object of keys to change");
        });
        if (!usable) continue;
        for (const auto& changed : change.items()) {
            const std::string& key = changed.key();
            if (!allowed(key, kObjectKeys))
                attempt([&] { fail(ContentErrorId::UnknownKey, at(here, key), "one of the object keys " + keyList(kObjectKeys)); });
        }
        applyKeys(*target, change, here);
        if (change.contains("components")) addComponents(*target, change["components"], at(here, "components"), true);
        if (change.contains("children")) addChildren(*target, change["children"], at(here, "children"));
    }
}

// The checks up to the class lookup are not caught here: they end this component, and
// addComponents records them. After that, each key is attempted alone, so several bad fields are
// reported together.
ComponentSpec SpecReader::readComponent(const json& entry, const std::string& place) const {
    if (!entry.is_object()) fail(ContentErrorId::WrongType, place, "a component {\"type\": ...}");
    if (!entry.contains("type") || !entry["type"].is_string())
        fail(ContentErrorId::WrongType, at(place, "type"), "the component's class name as a string");
    const std::string typeName = entry["type"].get<std::string>();
    ComponentSpec c;
    c.type = registry.find(typeName);
    // A class that is registered but has no make is refused as well, as the builder could not
    // create it.
    if (!c.type || !c.type->make)
        fail(ContentErrorId::UnknownComponent, at(place, "type"), "a component class name, not \"" + printable(typeName) + "\"");
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        if (key == "type") continue;
        attempt([&] {
            // Tested before the declared fields, so "enabled" means the component's switch, just
            // as "type" means its class.
            if (key == "enabled") {
                if (!value.is_boolean()) fail(ContentErrorId::WrongType, at(place, key), "true or false");
                c.enabled = value.get<bool>();
                return;
            }
            const FieldInfo* info = c.type->field(key);
            if (!info) fail(ContentErrorId::UnknownField, at(place, key), "a field of " + typeName);
            c.fields.push_back(readField(*info, value, at(place, key)));
        });
    }
    return c;
}

FieldSpec SpecReader::readField(const FieldInfo& info, const json& value, const std::string& place) const {
    // Shape goes first, then bounds; both give the same message, which states what the field
    // expects.
    if (!jsonFitsField(info.kind, value) || !jsonKeepsBounds(info.bounds, value))
        fail(ContentErrorId::WrongType, place, fieldExpectation(info));
    if (info.kind == FieldKind::Custom && info.checkJson) {
        std::string error;
        if (!info.checkJson(value, error)) fail(ContentErrorId::WrongType, place, error);
    }
    // Keeps the value with its file, place and template flag, because references are resolved
    // later and their errors must still point here. The targets stay empty until then.
    FieldSpec f{&info, value, file, place, inTemplate, {}, nullptr, {}};
    // A null leaves the blueprint pointer null.
    if (info.kind == FieldKind::BlueprintRef && value.is_string())
        f.blueprint = sources.blueprint(value.get<std::string>(), file, place);
    if (info.kind == FieldKind::ClipRef || info.kind == FieldKind::ClipList) {
        // A single name is treated as a list of one. Each name or null yields one entry in clips,
        // so positions match the file and a single clip field has exactly one.
        const json list = value.is_array() ? value : json::array({value});
        for (std::size_t i = 0; i < list.size(); ++i)
            f.clips.push_back(list[i].is_null() ? nullptr
                                                : sources.clip(list[i].get<std::string>(), file,
                                                               value.is_array() ? at(place, i) : place));
    }
    return f;
}

}  // namespace pf
