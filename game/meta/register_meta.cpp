/*
 * Registers the sound, level-chooser and display components with the registry, pairing each listed
 * field with the string name it is known by. registerMetaComponents is the way in and leaves the
 * display's longer table to registerDisplay.
 */
#include "game/registration.h"

#include "game/core/z_mover.h"
#include "game/meta/audio_manager.h"
#include "game/meta/change_scene.h"
#include "game/meta/ui_manager.h"
#include "platform/anim/animation_player.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

void registerDisplay(pf::Registry& reg) {
    using U = UIManager;
    // Diamond, DiamondAmount and diamondsExtra stay off this table because the display fills them
    // itself at run time, not from the scene.
    reg.add<U>()
        .field<&U::SlideBar>("SlideBar")
        .field<&U::TextLevel>("TextLevel")
        .field<&U::BtnNextLevel>("BtnNextLevel")
        .field<&U::BtnRetry>("BtnRetry")
        .field<&U::zMover>("zMover")
        .field<&U::playerAnimator>("playerAnimator")
        .field<&U::firstClick>("firstClick")
        .field<&U::startDiamond>("startDiamond")
        .field<&U::TextMultiplier>("TextMultiplier")
        .field<&U::TextBonus>("TextBonus");
}

}  // namespace

void registerMetaComponents(pf::Registry& reg) {
    reg.add<AudioManager>()
        .field<&AudioManager::sfxes>("sfxes")
        .field<&AudioManager::audioSource>("audioSource");
    // The pools are the chooser's own, made empty when it is created: no scene sets them.
    reg.add<ChangeScene>();
    registerDisplay(reg);
}

}  // namespace game
