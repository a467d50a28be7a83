#include "game/core/crowd_links.h"

#include "platform/scene/scene_object.h"

namespace game {

pf::AnimationPlayer* animationPlayerOf(pf::SceneObject*) { return nullptr; }

void playAnimation(pf::AnimationPlayer*, std::string_view) {}

void playAnimationOn(pf::SceneObject* obj, std::string_view state) {
    playAnimation(animationPlayerOf(obj), state);
}

void setTrailEmitting(pf::SceneObject*, bool) {}

void setChildActive(pf::SceneObject* obj, std::string_view name, bool on) {
    if (!obj) return;
    if (pf::SceneObject* child = obj->childNamed(name)) child->setActive(on);
}

}  // namespace game
