/*
 * Wraps component lookups on scene objects so that callers can pass whatever pointer they hold
 * without testing it first. Setters find the component and write to it, or quietly return; getters
 * answer with a fallback, an empty view or null instead. Nothing is cached, so each call looks the
 * component up afresh.
 */
#include "game/core/scene_effects.h"

#include "platform/anim/animation_player.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/scene_object.h"
#include "platform/text/text_label.h"

namespace game {

void playState(pf::SceneObject* obj, std::string_view state) {
    if (pf::AnimationPlayer* player = obj ? obj->get<pf::AnimationPlayer>() : nullptr) player->play(state);
}

void setLabelText(pf::TextLabel* label, std::string_view text) {
    if (label) label->text = text;
}

void setLabelText(pf::SceneObject* obj, std::string_view text) {
    // Passing a TextLabel pointer selects the overload above, which handles an object without a
    // label.
    if (obj) setLabelText(obj->get<pf::TextLabel>(), text);
}

// The view borrows the label's own text, so copy it before changing that label. An empty result
// can mean a missing label or an empty one.
std::string_view labelText(pf::SceneObject* obj) {
    pf::TextLabel* label = obj ? obj->get<pf::TextLabel>() : nullptr;
    return label ? std::string_view(label->text) : std::string_view();
}

namespace {

pf::VirtualCamera* cameraOf(pf::SceneObject* obj) {
    return obj ? obj->get<pf::VirtualCamera>() : nullptr;
}

}  // namespace

// Pass a fallback outside the usable angles to tell a missing camera from a real reading.
float cameraFieldOfView(pf::SceneObject* camera, float fallback) {
    pf::VirtualCamera* cam = cameraOf(camera);
    return cam ? cam->fieldOfView : fallback;
}

void setCameraFieldOfView(pf::SceneObject* camera, float degrees) {
    if (pf::VirtualCamera* cam = cameraOf(camera)) cam->fieldOfView = degrees;
}

// A null target is stored like any other, leaving the camera with nothing to look at.
void setCameraLookAt(pf::SceneObject* camera, pf::SceneObject* target) {
    if (pf::VirtualCamera* cam = cameraOf(camera)) cam->lookAt = target;
}

pf::SceneObject* cameraLookAt(pf::SceneObject* camera) {
    pf::VirtualCamera* cam = cameraOf(camera);
    return cam ? cam->lookAt : nullptr;
}

void setActive(pf::SceneObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

void setChildActive(pf::SceneObject* parent, std::string_view childName, bool on) {
    // Both lookups below are called on the parent, so it must be tested first.
    if (!parent) return;
    // Switching off wakes no sleeping child that is inactive already.
    pf::SceneObject* child = on ? parent->childNamed(childName) : parent->childToSwitchOff(childName);
    if (child) child->setActive(on);
}

}  // namespace game
