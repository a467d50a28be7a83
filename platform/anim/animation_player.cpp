#include "platform/anim/animation_player.h"

#include "platform/anim/animation_json.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pf {

// A crowd has as many players as followers: one cache line each.
static_assert(sizeof(AnimationPlayer) <= 64);

void AnimationPlayer::registerFields(ComponentType& type) {
    type.field<&AnimationPlayer::clips>("clips")
        .field<&AnimationPlayer::state>("state")
        .field<&AnimationPlayer::speed_>("speed");
}

void AnimationPlayer::play(std::string_view stateName) {
    const Name name(stateName);
    // serial_ is 0 until the first entry, so a first play("") still counts as one instead of
    // matching the empty current_.
    if (name == current_ && serial_ > 0) return;
    enter(name);
}

void AnimationPlayer::restart(std::string_view stateName) { enter(Name(stateName)); }

void AnimationPlayer::setSpeed(float speed) {
    if (timedOnly_) settle();
    speed_ = speed;
}

void AnimationPlayer::enter(Name stateName) {
    current_ = stateName;
    time_ = 0;
    ++serial_;
    if (timedOnly_) {
        from_ = clock();
        // Clips given since the start: the frame steps apply them from now on.
        if (!clips.empty()) {
            timedOnly_ = false;
            resumeFrameSteps();
        }
    }
    applyPose();
}

float AnimationPlayer::stateTime() const { return timedOnly_ && live() ? time_ + sinceFrom() : time_; }

float AnimationPlayer::sinceFrom() const { return current_.empty() ? 0.f : float((clock() - from_) * speed_); }

void AnimationPlayer::settle() {
    time_ = stateTime();
    from_ = clock();
}

double AnimationPlayer::clock() const { return engine().time.frameStepsNow; }

const AnimationClip* AnimationPlayer::clipNamed(std::string_view name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimationClip* AnimationPlayer::currentClip() const {
    return current_.empty() || clips.empty() ? nullptr : clipNamed(current_.str());
}

bool AnimationPlayer::finished() const {
    const AnimationClip* clip = currentClip();
    return clip && clip->finishedAt(time_);
}

void AnimationPlayer::onStart() {
    // Started now, before this frame's steps: those count, as they would for a frame step.
    timedOnly_ = clips.empty();
    if (timedOnly_) {
        from_ = clock();
        pauseFrameSteps();
    }
    if (current_.empty() && !state.empty()) enter(state);
}

void AnimationPlayer::onLiveChanged(bool live) {
    if (!timedOnly_) return;
    // Told once the change is made: one that stopped ran until now.
    if (!live) time_ += sinceFrom();
    from_ = clock();
}

void AnimationPlayer::onFrame() { advance(engine().time.frameTime * speed_); }

void AnimationPlayer::advance(float seconds) {
    if (current_.empty()) return;
    time_ += seconds;
    if (!clips.empty()) applyPose();  // most states of a crowd have no clip to apply
}

void AnimationPlayer::applyPose() const {
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    const float t = clip->clipTime(time_);
    for (const auto& track : clip->tracks) {
        SceneObject* target = World::findRelative(&object(), track.path);
        if (!target || track.keys.empty()) continue;
        const Vec3 v = track.sample(t);
        switch (track.property) {
            case TrackProperty::Rotation: target->setLocalEuler(v); break;
            case TrackProperty::Position: target->setLocalPosition(v); break;
            case TrackProperty::Scale: target->setLocalScale(v); break;
        }
    }
}

}  // namespace pf
