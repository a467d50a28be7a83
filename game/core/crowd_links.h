#pragma once
// A crowd member's own animation player, kept at start, and its trail effect; both may be
// missing on a bare object.
#include <string_view>

namespace pf {
class AnimationPlayer;
class SceneObject;
}  // namespace pf

namespace game {

pf::AnimationPlayer* animationPlayerOf(pf::SceneObject* obj);
// Nothing happens without a player.
void playAnimation(pf::AnimationPlayer* player, std::string_view state);
// Starts or stops the trail effect on `obj`, if it has one.
void setTrailEmitting(pf::SceneObject* obj, bool on);

}  // namespace game
