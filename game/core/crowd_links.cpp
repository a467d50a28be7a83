/*
 * Yields no player for any object; play and trail requests leave everything as it was.
 */
#include "game/core/crowd_links.h"

#include "platform/scene/scene_object.h"

namespace game {

pf::AnimationPlayer* animationPlayerOf(pf::SceneObject*) { return nullptr; }

void playAnimation(pf::AnimationPlayer*, std::string_view) {}

void setTrailEmitting(pf::SceneObject*, bool) {}

}  // namespace game
