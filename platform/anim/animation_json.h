#pragma once
// Clips written inline in content files, as the player's field "clips":
//   [{"name": "swing", "length": 2, "loop": true,
//     "tracks": [{"path": ".", "property": "rotation",
//                 "keys": [{"time": 0, "value": [0, 0, -30]}, {"time": 1, "value": [0, 0, 30]}]}]}]
// "property" is "rotation" (local Euler degrees), "position" or "scale" (local).
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_clips.h"
#include "platform/scene/component_type.h"

namespace pf {

// False with `error` naming the place inside the value ("[0].tracks[1].keys: ...").
bool clipsFromJson(std::vector<AnimationClip>& out, const nlohmann::json& value, std::string& error);
nlohmann::json clipsToJson(std::span<const AnimationClip> clips);

template <> struct CustomField<AnimationClips> {
    static constexpr bool defined = true;
    static bool fromJson(AnimationClips& field, const nlohmann::json& value, std::string& error) {
        std::vector<AnimationClip> clips;
        if (!clipsFromJson(clips, value, error)) return false;
        field = std::move(clips);
        return true;
    }
    static nlohmann::json toJson(const AnimationClips& field) {
        return clipsToJson({field.begin(), field.end()});
    }
};

}  // namespace pf
