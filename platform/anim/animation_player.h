#pragma once
// Plays named states on its object. A state may have a clip of the same name in `clips`,
// which is then applied each frame; most states have none and are only recorded, so that
// whoever draws the object can pose it from the state's name and time.
// A player that starts without clips takes no frame step at all: its state's time is worked
// out when asked, from the frame steps begun while it ran (a crowd of thousands has as many
// players). A state entered during the frame steps counts its time from the next ones.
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

    AnimationPlayer() = default;
    // A copy holds the state and the time it has reached; it counts on once it starts.
    AnimationPlayer(const AnimationPlayer& o)
        : Component(o), clips(o.clips), state(o.state), speed_(o.speed_), current_(o.current_),
          time_(o.stateTime()), serial_(o.serial_) {}

    AnimationClips clips;  // field "clips", inline (see animation_json.h)
    Name state;                        // field "state": the state entered at start ("" none)

    // Enters the state from its beginning, unless it is the current state already (then it
    // carries on). Works on a disabled player too; time only advances while enabled.
    void play(std::string_view stateName);
    // Enters the state from its beginning even if it is the current one.
    void restart(std::string_view stateName);

    // Playback speed, field "speed"; 0 holds the pose. A change counts from now on.
    float speed() const { return speed_; }
    void setSpeed(float speed);

    const std::string& currentState() const { return current_.str(); }
    Name currentStateName() const { return current_; }
    float stateTime() const;                               // seconds in the state, scaled by speed
    const AnimationClip* currentClip() const;             // null for a state without a clip
    const AnimationClip* clipNamed(std::string_view name) const;
    bool finished() const;                                 // a one-shot clip reached its end
    std::uint64_t stateSerial() const { return serial_; }  // changes at every play/restart

    void onStart() override;
    void onFrame() override;
    void onLiveChanged(bool live) override;

    // Advances by `seconds` of playback (already multiplied by speed) and applies the clip.
    void advance(float seconds);
    void applyPose() const;

    static void registerFields(ComponentType& type);

private:
    void enter(Name stateName);
    // Of a player without a frame step: the time it ran since `from_`, and that time taken
    // into `time_`, counted on from now.
    float sinceFrom() const;
    void settle();
    double clock() const;

    float speed_ = 1;
    Name current_;
    float time_ = 0;  // without a frame step: the time as of `from_`
    std::uint32_t serial_ = 0;
    bool timedOnly_ = false;  // started without clips: takes no frame step
    double from_ = 0;         // the frame steps' clock `time_` was last brought up to
};

}  // namespace pf
