// What the levels sound like, heard through the real loop with the headless recorder: the
// scripted runs of Level1 and every other level pressed to start and won. Each slot whose
// pieces the levels hold is heard somewhere. The levels hold no bridge, glass, wall, boss or
// hole in the track yet, and their reward-box win plays no fanfare: slots 1, 2, 3 and 6 to 11
// join the list as those pieces arrive on a track.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/session.h"
#include "game/core/queen_handler.h"
#include "game/meta/audio_manager.h"
#include "game/meta/ui_manager.h"
#include "platform/sound/sound_output.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The slots heard in one run of `scene` with `script`, for `seconds` of run time.
std::set<int> slotsHeard(const std::string& scene, const std::string& script, double seconds) {
    game::UIManager::level = 1;  // the statics a level leaves behind
    game::UIManager::diamond = 0;
    game::QueenHandler::activeBridge = nullptr;
    game::QueenHandler::temporaryMinus = 0;
    app::SessionOptions quiet;  // the game's own content, settings in memory, no log
    quiet.inMemory = true;
    quiet.logSink = [](std::string_view) {};
    app::Session session(quiet);
    session.start(scene);
    session.setScript(app::parseInputScript(script, scene));
    std::set<int> heard;
    const auto& recorder = dynamic_cast<const pf::SoundRecorder&>(session.engine().soundOutput());
    std::size_t seen = 0;
    while (session.seconds() < seconds) {
        session.step(1.f / 60);
        pf::SceneObject* holder = session.engine().world.findByName("AudioManager");
        auto* manager = holder ? holder->get<game::AudioManager>() : nullptr;
        for (; seen < recorder.played.size(); ++seen)
            for (int slot = 0; manager && slot < int(manager->sfxes.size()); ++slot)
                if (manager->sfxes[slot] && manager->sfxes[slot]->name == recorder.played[seen].clip) heard.insert(slot);
    }
    return heard;
}

TEST(LevelSounds, EverySlotOfThePiecesOnTheTracksIsHeardInSomeLevel) {
    const std::string scripts = std::string(RETINUE_CONTENT_DIR) + "/scripts/";
    std::set<int> heard = slotsHeard("Level1", readFile(scripts + "level1_win.txt"), 16);
    heard.merge(slotsHeard("Level1", readFile(scripts + "level1_fall.txt"), 8));
    for (int n = 2; n <= 10; ++n)
        heard.merge(slotsHeard("Level" + std::to_string(n), "0.5 down 540 1500\n0.6 up 540 1500\n", 22));
    using namespace game;
    for (int slot : {kSlotSpawn, kSlotGate, kSlotDiamond})
        EXPECT_TRUE(heard.count(slot)) << "slot " << slot << " is never heard";
}

}  // namespace
