// The sound player: slots, the two quiet clips, and scene lists that are too short.
#include "tests/game/queen_scene.h"

using namespace queentest;

using Sound = QueenScene;

TEST_F(Sound, QuietClipsPlayAtHalfVolumeByIdentityAndOthersAtFull) {
    frames(1);
    audio->PlaySlot(3);
    audio->PlaySlot(4);
    audio->PlaySlot(5);
    audio->sfxes[7] = audio->sfxes[3];  // the scene reuses the glass clip
    audio->PlaySlot(7);
    audio->PlaySlot(0);
    frames(1);
    std::vector<std::pair<std::string, float>> played;
    for (const auto& p : recorder().played) played.emplace_back(p.clip, p.volume);
    EXPECT_EQ(played, (std::vector<std::pair<std::string, float>>{
                          {"slot3", 0.5f}, {"slot4", 1}, {"slot5", 0.5f}, {"slot3", 0.5f}, {"slot0", 1}}));
}

TEST_F(Sound, AShortOrEmptyListIsSilentForMissingSlotsInsteadOfFailing) {
    frames(1);
    audio->sfxes.resize(3);
    audio->PlaySlot(2);
    audio->PlaySlot(5);
    audio->PlaySlot(11);
    audio->PlaySlot(-1);
    audio->sfxes.clear();
    audio->PlaySlot(0);
    spawn(2);  // the spawn ticks play slot 0 from an empty list
    frames(1);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"slot2"});
    EXPECT_EQ(queen->groupSize, 2);
}

TEST_F(Sound, WithoutAnOutputSourceNothingPlays) {
    sound.remove(sound.get<pf::SoundSource>());
    frames(1);
    audio->PlaySlot(4);
    frames(1);
    EXPECT_TRUE(recorder().played.empty());
}
