#pragma once
// The scene's one sound effect player. Every effect is a clip of `sfxes` played by its index
// (the sound slot) on the single output source of the "AudioManager" object.
#include <vector>

#include "platform/scene/component.h"
#include "platform/sound/sound_clip.h"
#include "platform/sound/sound_source.h"

namespace pf {
class World;
}

namespace game {

// The slots the game plays, by what they mean.
enum SoundSlot : int {
    kSlotSpawn = 0, kSlotPlank = 1, kSlotFall = 2, kSlotGlass = 3, kSlotGate = 4,
    kSlotDiamond = 5, kSlotWallBurst = 6, kSlotMerge = 7, kSlotKick = 8, kSlotLanding = 9,
    kSlotWin = 10, kSlotSad = 11,
};

class AudioManager : public pf::Component {
public:
    static constexpr const char* kTypeName = "AudioManager";

    std::vector<const pf::SoundClip*> sfxes;  // index = sound slot
    pf::SoundSource* audioSource = nullptr;   // taken from this object at start

    void onStart() override;

    // Plays `clip` once, overlapping; the two quiet effects (glass, diamond) play at half volume.
    void PlayOneShot(const pf::SoundClip* clip);

    // The clip of a slot, or none when the scene's list is too short for it.
    const pf::SoundClip* clipAt(int slot) const;
    // PlayOneShot(sfxes[slot]); a slot the list does not have stays silent.
    void PlaySlot(int slot);
};

// The scene's sound player, on its object "AudioManager", or none when the scene has none.
AudioManager* findAudioManager(pf::World& world);

// For callers whose reference may be missing: plays nothing then.
inline void playSlot(AudioManager* manager, int slot) {
    if (manager) manager->PlaySlot(slot);
}

}  // namespace game
