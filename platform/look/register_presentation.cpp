// Every presentation component with all its content fields.
#include "platform/anim/animation_json.h"
#include "platform/anim/animation_player.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/registry.h"
#include "platform/look/particle_effect.h"
#include "platform/look/renderer.h"
#include "platform/look/trail.h"
#include "platform/scene/scene_object.h"
#include "platform/screen/screen_button.h"
#include "platform/screen/screen_image.h"
#include "platform/screen/screen_rect.h"
#include "platform/screen/screen_text.h"
#include "platform/screen/vec2_field.h"
#include "platform/sound/sound_source.h"
#include "platform/text/text_label.h"

namespace pf {

namespace {

// Each add gives back something to chain field calls on, and each call ties a string to a member
// pointer. The string is a literal of its own: renaming the member in C++ leaves the registered
// name as it was.
void registerLooks(Registry& reg) {
    reg.add<Renderer>()
        .field<&Renderer::shape>("shape")
        .field<&Renderer::color>("color")
        .field<&Renderer::texture>("texture")
        .field<&Renderer::textureTiling>("textureTiling")
        .field<&Renderer::textureOffset>("textureOffset")
        .field<&Renderer::size>("size")
        .field<&Renderer::center>("center");
    reg.add<ParticleEffect>()
        .field<&ParticleEffect::kind>("kind")
        .field<&ParticleEffect::color>("color")
        .field<&ParticleEffect::count>("count")
        .field<&ParticleEffect::duration>("duration")
        .field<&ParticleEffect::size>("size")
        .field<&ParticleEffect::speed>("speed")
        .field<&ParticleEffect::loop>("loop");
    // Trail keeps its emitting flag private, to be changed through setEmitting, which wakes the
    // frame step. A member pointer to it cannot be taken here, so the class fills in its own
    // fields on the type it is handed.
    Trail::registerFields(reg.add<Trail>());
}

void registerMotionAndCameras(Registry& reg) {
    AnimationPlayer::registerFields(reg.add<AnimationPlayer>());
    // Removing or renaming a listed member stops the build here, but a member added to
    // VirtualCamera goes unnoticed until it gets a line of its own.
    reg.add<VirtualCamera>()
        .field<&VirtualCamera::priority>("priority")
        .field<&VirtualCamera::fieldOfView>("fieldOfView")
        .field<&VirtualCamera::follow>("follow")
        .field<&VirtualCamera::lookAt>("lookAt")
        .field<&VirtualCamera::followOffset>("followOffset")
        .field<&VirtualCamera::lookAtOffset>("lookAtOffset");
}

void registerText(Registry& reg) {
    reg.add<TextLabel>()
        .field<&TextLabel::text>("text")
        .field<&TextLabel::size>("size")
        .field<&TextLabel::color>("color");
    // Of the screen components here only this one registers anchors, position and pivot; the text,
    // image and button below register just their own look or state.
    reg.add<ScreenRect>()
        .field<&ScreenRect::anchorMin>("anchorMin")
        .field<&ScreenRect::anchorMax>("anchorMax")
        .field<&ScreenRect::anchoredPosition>("anchoredPosition")
        .field<&ScreenRect::size>("size")
        .field<&ScreenRect::pivot>("pivot");
    reg.add<ScreenText>()
        .field<&ScreenText::text>("text")
        .field<&ScreenText::fontSize>("fontSize")
        .field<&ScreenText::color>("color")
        .field<&ScreenText::alignment>("alignment");
    reg.add<ScreenImage>()
        .field<&ScreenImage::color>("color")
        .field<&ScreenImage::shape>("shape");
    reg.add<ScreenButton>().field<&ScreenButton::interactable>("interactable");
}

}  // namespace

// The one entry point, as the helpers above are local to this file: a new presentation component
// must be added in one of them or directly here.
void registerPresentationComponents(Registry& reg) {
    registerLooks(reg);
    registerMotionAndCameras(reg);
    registerText(reg);
    reg.add<SoundSource>().field<&SoundSource::volume>("volume");
}

}  // namespace pf
