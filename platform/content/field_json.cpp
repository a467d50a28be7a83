/*
 * Moves values between JSON and component members, using the kind and the address that a FieldInfo
 * gives. jsonFitsField and jsonKeepsBounds judge a value first; writePlainField then stores it by
 * casting an untyped address according to the kind, and readField does the reverse. Writing relies
 * on that earlier judging, so the order matters. References, blueprints and clips can be judged
 * and read back here, but writePlainField leaves them alone, because their JSON is a path or a
 * name that has to be looked up first.
 */
#include "platform/content/field_json.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json/json_text.h"
#include "platform/scene/blueprint.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/sound/sound_clip.h"

namespace pf {

namespace {

using nlohmann::json;

// Whole numbers that an int field holds as written: 3e9 or 4294967298 would wrap or be cut.
bool isWhole(const json& v) {
    // Unsigned goes first because is_number_integer is true for unsigned values too, and one above
    // the int64 range would turn negative in the signed read below.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // A whole number written as a float passes: 3.0 fits, 2.5 does not. The upper limit is
    // exclusive because 2147483648 is one more than the largest int. NaN fails the first
    // comparison.
    return std::floor(d) == d && d >= -2147483648.0 && d < 2147483648.0;
}

// Both size limits are inclusive, so 3 and 3 asks for exactly three entries.
bool isNumberArray(const json& v, std::size_t lo, std::size_t hi) {
    if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
    for (const auto& e : v)
        if (!fitsFloat(e)) return false;
    return true;
}

// An empty array passes, since no entry fails; a value that is not an array is refused, null
// included.
template <class Pred> bool allOf(const json& v, Pred pred) {
    if (!v.is_array()) return false;
    for (const auto& e : v)
        if (!pred(e)) return false;
    return true;
}

bool isName(const json& v) { return v.is_string() || v.is_null(); }

bool isColor(const json& v) {
    // Has to come before the range test: get<double> throws on an entry that is not a number.
    if (!isNumberArray(v, 3, 4)) return false;
    for (const auto& e : v)
        if (e.get<double>() < 0 || e.get<double>() > 1) return false;
    return true;
}

// Indexes without checking, so the caller must already know that v holds three numbers.
Vec3 toVec3(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

json fromVec3(Vec3 v) { return json::array({v.x, v.y, v.z}); }

json pathOf(const SceneObject* o) { return o ? json(o->path()) : json(nullptr); }

}  // namespace

bool jsonFitsField(FieldKind kind, const json& v) {
    switch (kind) {
        case FieldKind::Int: return isWhole(v);
        case FieldKind::Float: return fitsFloat(v);
        case FieldKind::Bool: return v.is_boolean();
        case FieldKind::String: return v.is_string();
        case FieldKind::Vec3: return isNumberArray(v, 3, 3);
        case FieldKind::Color: return isColor(v);
        case FieldKind::IntList: return allOf(v, isWhole);
        case FieldKind::FloatList: return allOf(v, fitsFloat);
        case FieldKind::StringList: return allOf(v, [](const json& e) { return e.is_string(); });
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::BlueprintRef:
        case FieldKind::ClipRef: return isName(v);
        case FieldKind::ObjectList:
        case FieldKind::ComponentList:
        case FieldKind::ClipList: return allOf(v, isName);
        case FieldKind::Custom: return true;  // the field's fromJson judges the value itself
    }
    // Reached when kind is a value outside the listed cases, which then fits nothing.
    return false;
}

bool jsonKeepsBounds(const FieldBounds& bounds, const json& v) {
    if (!bounds.set) return true;
    if (v.is_number()) return bounds.admits(v.get<double>());
    // With bounds set, a value that is neither a number nor an array is refused. mostItems limits
    // the length: if it is 3, [1, 2, 3, 4] fails before its entries are looked at.
    if (!v.is_array() || v.size() > bounds.mostItems) return false;
    for (const auto& e : v)
        if (!e.is_number() || !bounds.admits(e.get<double>())) return false;
    return true;
}

bool readColor(const json& v, Color& out) {
    if (!isColor(v)) return false;
    // A missing fourth entry becomes alpha 1, so [1, 0.5, 0] is stored as 1, 0.5, 0, 1.
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.f};
    return true;
}

bool isPlainKind(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: case FieldKind::Float: case FieldKind::Bool: case FieldKind::String:
        case FieldKind::Vec3: case FieldKind::Color: case FieldKind::IntList: case FieldKind::FloatList:
        case FieldKind::StringList: return true;
        // Custom lands here together with the reference, blueprint and clip kinds.
        default: return false;
    }
}

void writePlainField(Component& c, const FieldInfo& f, const json& v) {
    // The address carries no type, so each cast below is right only when f.kind matches the
    // member's real type.
    void* at = f.address(c);
    switch (f.kind) {
        // Read as a double so that 3 and 3.0 both give 3; a double holds every 32-bit int exactly.
        case FieldKind::Int: *static_cast<int*>(at) = int(v.get<double>()); break;
        case FieldKind::Float: *static_cast<float*>(at) = v.get<float>(); break;
        case FieldKind::Bool: *static_cast<bool*>(at) = v.get<bool>(); break;
        case FieldKind::String: *static_cast<std::string*>(at) = v.get<std::string>(); break;
        case FieldKind::Vec3: *static_cast<Vec3*>(at) = toVec3(v); break;
        case FieldKind::Color: readColor(v, *static_cast<Color*>(at)); break;
        case FieldKind::IntList: {
            auto& list = *static_cast<std::vector<int>*>(at);
            // Emptied first, so the file's list replaces what the component held instead of adding
            // to it.
            list.clear();
            for (const auto& e : v) list.push_back(int(e.get<double>()));
            break;
        }
        case FieldKind::FloatList: *static_cast<std::vector<float>*>(at) = v.get<std::vector<float>>(); break;
        case FieldKind::StringList: *static_cast<std::vector<std::string>*>(at) = v.get<std::vector<std::string>>(); break;
        case FieldKind::Custom: {
            std::string error;  // already judged by checkJson when the file was read
            if (f.fromJson) f.fromJson(at, v, error);
            break;
        }
        default: break;
    }
}

json readField(Component& c, const FieldInfo& f) {
    void* at = f.address(c);
    switch (f.kind) {
        case FieldKind::Int: return *static_cast<int*>(at);
        case FieldKind::Float: return *static_cast<float*>(at);
        case FieldKind::Bool: return *static_cast<bool*>(at);
        case FieldKind::String: return *static_cast<std::string*>(at);
        case FieldKind::Vec3: return fromVec3(*static_cast<Vec3*>(at));
        case FieldKind::Color: {
            // Written with four entries even when the file gave three; readColor accepts both
            // forms.
            const Color& k = *static_cast<Color*>(at);
            return json::array({k.r, k.g, k.b, k.a});
        }
        case FieldKind::IntList: return *static_cast<std::vector<int>*>(at);
        case FieldKind::FloatList: return *static_cast<std::vector<float>*>(at);
        case FieldKind::StringList: return *static_cast<std::vector<std::string>*>(at);
        case FieldKind::ObjectRef: {
            const std::string path = objectPathIn(f, c);  // leaves a child the field waits for unmade
            return path.empty() ? json(nullptr) : json(path);
        }
        case FieldKind::ObjectList: {
            json out = json::array();
            for (SceneObject* o : *static_cast<std::vector<SceneObject*>*>(at)) out.push_back(pathOf(o));
            return out;
        }
        case FieldKind::ComponentRef: {
            // A single reference is read as index 0. The path is that of the object holding the
            // component, so two components of one object read the same.
            Component* r = f.getRef(c, 0);
            return r ? pathOf(&r->object()) : json(nullptr);
        }
        case FieldKind::ComponentList: {
            json out = json::array();
            // A field without refCount reads as an empty array. Null entries are kept, so
            // positions match the list in the component.
            const std::size_t n = f.refCount ? f.refCount(c) : 0;
            for (std::size_t i = 0; i < n; ++i) {
                Component* r = f.getRef(c, i);
                out.push_back(r ? pathOf(&r->object()) : json(nullptr));
            }
            return out;
        }
        case FieldKind::BlueprintRef: {
            // The member is itself a pointer, hence the cast to a pointer to a pointer.
            const Blueprint* bp = *static_cast<const Blueprint**>(at);
            return bp ? json(bp->name) : json(nullptr);
        }
        case FieldKind::ClipRef: {
            const SoundClip* clip = *static_cast<const SoundClip**>(at);
            return clip ? json(clip->name) : json(nullptr);
        }
        case FieldKind::ClipList: {
            json out = json::array();
            for (const SoundClip* clip : *static_cast<std::vector<const SoundClip*>*>(at))
                out.push_back(clip ? json(clip->name) : json(nullptr));
            return out;
        }
        // Without a toJson the field reads as null.
        case FieldKind::Custom: return f.toJson ? f.toJson(at) : json(nullptr);
    }
    return nullptr;
}

}  // namespace pf
