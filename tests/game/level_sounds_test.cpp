// What the game sounds like, heard through the real loop with the headless recorder: the
// scripted runs the content ships (Level1's win and fall, the boss, bridge, hazard and wall
// trials) and every level pressed to start. Each of the 12 sound slots is heard somewhere.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/meta/audio_manager.h"
#include "platform/sound/sound_output.h"
#include "tests/game/level_session.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The slots heard in one run of `scene` with `script`, for `seconds` of run time.
std::set<int> slotsHeard(const std::string& scene, const std::string& script, double seconds) {
    leveltest::resetStatics();
    app::SessionOptions options = leveltest::quietOptions();
    options.recordSounds = true;
    app::Session session(options);
    session.start(scene);
    session.setScript(app::parseInputScript(script, scene));
    std::set<int> heard;
    const auto& recorder = dynamic_cast<const pf::SoundRecorder&>(session.engine().soundOutput());
    std::size_t seen = 0;
    const auto& outcome = session.engine().outcome;
    // Until a while after the result (the win burst, the retry), or `seconds` at the most.
    while (session.seconds() < seconds && (outcome.decidedAt < 0 || session.gameTime() < outcome.decidedAt + 3)) {
        session.step(1.f / 60);
        pf::SceneObject* holder = session.engine().world.findByName("AudioManager");
        auto* manager = holder ? holder->get<game::AudioManager>() : nullptr;
        for (; seen < recorder.played.size(); ++seen)
            for (int slot = 0; manager && slot < int(manager->sfxes.size()); ++slot)
                if (manager->sfxes[slot] && manager->sfxes[slot]->name == recorder.played[seen].clip) heard.insert(slot);
    }
    return heard;
}

TEST(LevelSounds, EverySlotIsHeardInTheScenesTheGameShips) {
    const std::string scripts = std::string(RETINUE_CONTENT_DIR) + "/scripts/";
    const std::string press = "0.5 down 540 1500\n0.6 up 540 1500\n";
    struct Run {
        std::string scene, script;
    };
    std::vector<Run> runs = {
        {"Level1", readFile(scripts + "level1_win.txt")},    {"Level1", readFile(scripts + "level1_fall.txt")},
        {"BossTrial", readFile(scripts + "bosstrial_kick.txt")}, {"BridgeSample", readFile(scripts + "bridge_sample.txt")},
        {"Hazards", readFile(scripts + "hazards_win.txt")},  {"WallSample", readFile(scripts + "wall_sample.txt")},
        {"Hazards", press},  // straight on: onto the glass window, which drops her
    };
    for (int n = 2; n <= 10; ++n) runs.push_back({"Level" + std::to_string(n), press});
    std::set<int> heard;
    for (const Run& r : runs) heard.merge(slotsHeard(r.scene, r.script, 40));
    for (int slot = 0; slot < 12; ++slot) EXPECT_TRUE(heard.count(slot)) << "slot " << slot << " is never heard";
}

}  // namespace
