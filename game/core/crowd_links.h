#pragma once
// The few things a crowd member reaches outside its own object model: animation players
// and trail effects, both found on objects that may lack them.
#include <string_view>

namespace pf {
class AnimationPlayer;
class SceneObject;
}  // namespace pf

namespace game {

pf::AnimationPlayer* animationPlayerOf(pf::SceneObject* obj);
// Nothing happens without a player.
void playAnimation(pf::AnimationPlayer* player, std::string_view state);
void playAnimationOn(pf::SceneObject* obj, std::string_view state);
// Starts or stops the trail effect on `obj`, if it has one.
void setTrailEmitting(pf::SceneObject* obj, bool on);
// Activates or deactivates the direct child `name` of `obj`, if there is one.
void setChildActive(pf::SceneObject* obj, std::string_view name, bool on);

}  // namespace game
