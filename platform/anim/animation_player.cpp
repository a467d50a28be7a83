#include "platform/anim/animation_player.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pf {

void AnimationPlayer::play(std::string_view stateName) {
    const Name name(stateName);
    if (name == current_ && serial_ > 0) return;
    enter(name);
}

void AnimationPlayer::restart(std::string_view stateName) { enter(Name(stateName)); }

void AnimationPlayer::enter(Name stateName) {
    current_ = stateName;
    time_ = 0;
    ++serial_;
    applyPose();
}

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
    if (current_.empty() && !state.empty()) enter(state);
}

void AnimationPlayer::onFrame() { advance(engine().time.frameTime * speed); }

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
