#pragma once
// Plays named states on its object. A state may have a clip of the same name in `clips`,
// which is then applied each frame; most states have none and are only recorded, so that
// whoever draws the object can pose it from the state's name and time.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clips.h"
#include "platform/scene/component.h"
#include "platform/scene/name_field.h"

namespace pf {

class AnimationPlayer : public Component {
public:
    static constexpr const char* kTypeName = "AnimationPlayer";

    AnimationClips clips;  // field "clips", inline (see animation_json.h)
    Name state;                        // field "state": the state entered at start ("" none)
    float speed = 1;                   // playback speed; 0 holds the pose

    // Enters the state from its beginning, unless it is the current state already (then it
    // carries on). Works on a disabled player too; time only advances while enabled.
    void play(std::string_view stateName);
    // Enters the state from its beginning even if it is the current one.
    void restart(std::string_view stateName);

    const std::string& currentState() const { return current_.str(); }
    Name currentStateName() const { return current_; }
    float stateTime() const { return time_; }             // seconds in the state, scaled by speed
    const AnimationClip* currentClip() const;             // null for a state without a clip
    const AnimationClip* clipNamed(std::string_view name) const;
    bool finished() const;                                 // a one-shot clip reached its end
    std::uint64_t stateSerial() const { return serial_; }  // changes at every play/restart

    void onStart() override;
    void onFrame() override;

    // Advances by `seconds` of playback (already multiplied by speed) and applies the clip.
    void advance(float seconds);
    void applyPose() const;

private:
    void enter(Name stateName);

    Name current_;
    float time_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace pf
