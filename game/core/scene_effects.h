#pragma once
// The few presentation calls the game makes on scene objects (animation states, labels,
// cameras, trails), gathered here so the game's rules read as rules. Each call does nothing
// when the object or its component is missing.
#include <string_view>

#include "platform/math/vec.h"

namespace pf {
class SceneObject;
class TextLabel;
}

namespace game {

// Plays an animation state on the object's own animation player.
void playState(pf::SceneObject* obj, std::string_view state);
// Sets the text of the object's 3D text label.
void setLabelText(pf::SceneObject* obj, std::string_view text);
void setLabelText(pf::TextLabel* label, std::string_view text);
std::string_view labelText(pf::SceneObject* obj);
// The lens field of view and the look-at target of a virtual camera object.
float cameraFieldOfView(pf::SceneObject* camera, float fallback = 0);
void setCameraFieldOfView(pf::SceneObject* camera, float degrees);
void setCameraLookAt(pf::SceneObject* camera, pf::SceneObject* target);
pf::SceneObject* cameraLookAt(pf::SceneObject* camera);
// Activates or deactivates the object.
void setActive(pf::SceneObject* obj, bool on);
// Activates or deactivates a direct child by name.
void setChildActive(pf::SceneObject* parent, std::string_view childName, bool on);

}  // namespace game
