#include "game/meta/audio_manager.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace game {

void AudioManager::onStart() {
    audioSource = object().get<pf::SoundSource>();
}

const pf::SoundClip* AudioManager::clipAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(sfxes.size())) return nullptr;
    return sfxes[static_cast<std::size_t>(slot)];
}

void AudioManager::PlayOneShot(const pf::SoundClip* clip) {
    if (!audioSource || !clip) return;
    // The rule looks at the clip, not the slot: a clip shared with slot 3 or 5 is quiet too.
    const bool quiet = clip == clipAt(kSlotGlass) || clip == clipAt(kSlotDiamond);
    audioSource->volume = quiet ? 0.5f : 1.0f;
    audioSource->playOnce(clip);
}

void AudioManager::PlaySlot(int slot) {
    PlayOneShot(clipAt(slot));
}

AudioManager* findAudioManager(pf::World& world) {
    pf::SceneObject* holder = world.findByName("AudioManager");
    return holder ? holder->get<AudioManager>() : nullptr;
}

}  // namespace game
