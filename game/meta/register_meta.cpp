#include "game/registration.h"

#include "game/meta/audio_manager.h"

namespace game {

void registerMetaComponents(pf::Registry& reg) {
    reg.add<AudioManager>()
        .field<&AudioManager::sfxes>("sfxes")
        .field<&AudioManager::audioSource>("audioSource");
}

}  // namespace game
