/*
 * Turns JSON into animation clips and back. Reading descends from the list to clip, track and
 * keys, and stops at the first wrong value. On the way back up the message gains the index of its
 * track and clip, so it ends as a full path to the mistake. Writing uses the same member names and
 * property words, so a change to one side needs the same change on the other.
 */
#include "platform/anim/animation_json.h"

#include "platform/json/json_text.h"

namespace pf {

namespace {

using nlohmann::json;

// The size is tested before the elements, so a short array is never indexed past its end.
bool isVec3(const json& v) { return v.is_array() && v.size() == 3 && fitsFloat(v[0]) && fitsFloat(v[1]) && fitsFloat(v[2]); }

const char* propertyName(TrackProperty p) {
    switch (p) {
        case TrackProperty::Rotation: return "rotation";
        case TrackProperty::Position: return "position";
        case TrackProperty::Scale: return "scale";
    }
    // Reached only by a value outside the enum; the switch covers all three properties.
    return "rotation";
}

bool readProperty(const json& v, TrackProperty& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s == "rotation") out = TrackProperty::Rotation;
    else if (s == "position") out = TrackProperty::Position;
    else if (s == "scale") out = TrackProperty::Scale;
    else return false;
    return true;
}

// Appends keys in file order and demands times that never go back. Equal times pass: 0, 1, 1 is
// accepted, while 0, 1, 0.5 fails at keys[2].time.
bool readKeys(const json& v, std::vector<Keyframe>& out, std::string& error) {
    // The comma operator stores the message, then the return yields false; the other readers use
    // the same form.
    if (!v.is_array()) return error = "keys: an array of {\"time\", \"value\"}", false;
    float last = -1e30f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const json& k = v[i];
        const std::string at = "keys[" + std::to_string(i) + "]";
        // The contains test must come first, because indexing a const json object with an absent
        // key is undefined.
        if (!k.is_object() || !k.contains("time") || !fitsFloat(k["time"]))
            return error = at + ".time: a number", false;
        if (!k.contains("value") || !isVec3(k["value"])) return error = at + ".value: an array of 3 numbers", false;
        const float t = k["time"].get<float>();
        if (t < last) return error = at + ".time: a time not before the previous key's", false;
        last = t;
        out.push_back({t, {k["value"][0].get<float>(), k["value"][1].get<float>(), k["value"][2].get<float>()}});
    }
    return true;
}

// A track without a path keeps the default ".", the player's own object; property and keys are
// required.
bool readTrack(const json& v, AnimationTrack& out, std::string& error) {
    if (!v.is_object()) return error = "an object with \"property\" and \"keys\"", false;
    if (v.contains("path")) {
        if (!v["path"].is_string()) return error = "path: a relative object path", false;
        out.path = v["path"].get<std::string>();
        if (!out.path.empty() && out.path[0] == '/') return error = "path: a relative object path", false;
    }
    if (!v.contains("property") || !readProperty(v["property"], out.property))
        return error = "property: \"rotation\", \"position\" or \"scale\"", false;
    if (!v.contains("keys")) return error = "keys: an array of {\"time\", \"value\"}", false;
    return readKeys(v["keys"], out.keys, error);
}

bool readClip(const json& v, AnimationClip& out, std::string& error) {
    if (!v.is_object()) return error = "an object with \"name\", \"length\" and \"tracks\"", false;
    if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty())
        return error = "name: a non-empty string", false;
    out.name = v["name"].get<std::string>();
    if (v.contains("length")) {
        if (!fitsFloat(v["length"]) || v["length"].get<double>() <= 0) return error = "length: a number above 0", false;
        out.length = v["length"].get<float>();
    }
    if (v.contains("loop")) {
        if (!v["loop"].is_boolean()) return error = "loop: true or false", false;
        out.loop = v["loop"].get<bool>();
    }
    // A clip may leave out its tracks, as it may length and loop, which then keep the struct's
    // defaults.
    if (!v.contains("tracks")) return true;
    if (!v["tracks"].is_array()) return error = "tracks: an array", false;
    for (std::size_t i = 0; i < v["tracks"].size(); ++i) {
        AnimationTrack track;
        if (!readTrack(v["tracks"][i], track, error)) {
            // A message starting with "an " is about the track itself and is joined by a colon;
            // others start with a member name and are joined by a dot, as in
            // "tracks[1].keys[0].time: a number". Rewording a message can therefore change how it
            // is joined.
            error = "tracks[" + std::to_string(i) + "]" + (error.rfind("an ", 0) == 0 ? ": " : ".") + error;
            return false;
        }
        out.tracks.push_back(std::move(track));
    }
    return true;
}

}  // namespace

// Clips gather in a local list and replace the caller's only once all have been read, so a failure
// leaves out as it was.
bool clipsFromJson(std::vector<AnimationClip>& out, const json& value, std::string& error) {
    if (!value.is_array()) return error = "an array of animation clips", false;
    std::vector<AnimationClip> clips;
    for (std::size_t i = 0; i < value.size(); ++i) {
        AnimationClip clip;
        if (!readClip(value[i], clip, error)) {
            error = "[" + std::to_string(i) + "]" + (error.rfind("an ", 0) == 0 ? ": " : ".") + error;
            return false;
        }
        clips.push_back(std::move(clip));
    }
    out = std::move(clips);
    return true;
}

json clipsToJson(std::span<const AnimationClip> clips) {
    // Starting from an explicit array makes an empty list come out as [] and not null, which the
    // reader would refuse. The same holds for tracks and keys.
    json out = json::array();
    for (const auto& clip : clips) {
        json tracks = json::array();
        for (const auto& t : clip.tracks) {
            json keys = json::array();
            for (const auto& k : t.keys)
                keys.push_back({{"time", k.time}, {"value", json::array({k.value.x, k.value.y, k.value.z})}});
            tracks.push_back({{"path", t.path}, {"property", propertyName(t.property)}, {"keys", keys}});
        }
        out.push_back({{"name", clip.name}, {"length", clip.length}, {"loop", clip.loop}, {"tracks", tracks}});
    }
    return out;
}

}  // namespace pf
