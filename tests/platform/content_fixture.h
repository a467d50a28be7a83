/*
 * Lets a test load real content files from disk without touching the game's own. ContentDir writes
 * scenes, templates and sounds into a temporary folder, testRegistry names the components and
 * fields the loader may fill, and Loaded joins an engine to a loader on that folder. The tests
 * write their files first, then build a Loaded, load a scene by name and look objects up by path.
 */
#pragma once
// A throwaway content directory and a few components with one field of every kind, for
// the loader's tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/content_loader.h"
#include "platform/engine/engine.h"
#include "platform/scene/color.h"
#include "tests/support/temp_dir.h"

namespace content_test {

namespace fs = std::filesystem;

struct Buddy : pf::Component {
    static constexpr const char* kTypeName = "Buddy";
    int count = 0;
};

struct Everything : pf::Component {
    static constexpr const char* kTypeName = "Everything";
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    pf::Vec3 offset{};
    pf::Color tint;
    std::vector<int> ints;
    std::vector<std::string> words;
    pf::SceneObject* target = nullptr;
    std::vector<pf::SceneObject*> targets;
    Buddy* buddy = nullptr;
    std::vector<Buddy*> buddies;
    const pf::Blueprint* spawn = nullptr;
    const pf::SoundClip* clip = nullptr;
    std::vector<const pf::SoundClip*> clips;
    int rows = 0;            // bounded: 0 to 8
    std::vector<int> sizes;  // bounded: at most 3, each 1 to 10
    // What onCreated saw: references must be set by then.
    std::string targetAtCreation = "unset";
    // Stores the name at the moment of the call, so a reference filled in later would still show
    // as "none", and "unset" means the hook never ran.
    void onCreated() override { targetAtCreation = target ? target->name() : "none"; }
};

inline pf::Registry& testRegistry() {
    // Built by the first call and shared by each later one, so a change made through the returned
    // reference would reach the tests that follow.
    static pf::Registry reg = [] {
        pf::Registry r;
        r.add<Buddy>().field<&Buddy::count>("count");
        // Order matters here: each within bounds the field named just before it.
        r.add<Everything>()
            .field<&Everything::count>("count")
            .field<&Everything::speed>("speed")
            .field<&Everything::flag>("flag")
            .field<&Everything::label>("label")
            .field<&Everything::offset>("offset")
            .field<&Everything::tint>("tint")
            .field<&Everything::ints>("ints")
            .field<&Everything::words>("words")
            .field<&Everything::target>("target")
            .field<&Everything::targets>("targets")
            .field<&Everything::buddy>("buddy")
            .field<&Everything::buddies>("buddies")
            .field<&Everything::spawn>("spawn")
            .field<&Everything::clip>("clip")
            .field<&Everything::clips>("clips")
            .field<&Everything::rows>("rows")
            .within(0, 8)
            .field<&Everything::sizes>("sizes")
            .within(1, 10, 3);
        return r;
    }();
    return reg;
}

// 16-bit PCM unless told otherwise.
inline std::string wavBytes(int channels, int bits, int encoding, const std::vector<std::int16_t>& samples) {
    // RIFF numbers are little-endian, low byte first: 22050 is 0x5622 and is written as 22 56 00
    // 00.
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    // Samples take two bytes each whatever bits says; bits only changes the header.
    for (std::int16_t s : samples) data += u16(std::uint16_t(s));
    const int rate = 22050;
    // These fields must keep this order and fill the 16 bytes declared below: 2 + 2 + 4 + 4 + 2 +
    // 2. Mono 16-bit gives a byte rate of 44100.
    std::string fmt = u16(std::uint16_t(encoding)) + u16(std::uint16_t(channels)) + u32(rate) +
                      u32(std::uint32_t(rate * channels * bits / 8)) + u16(std::uint16_t(channels * bits / 8)) +
                      u16(std::uint16_t(bits));
    // The RIFF size counts from "WAVE" on: three samples give 4 + 24 + 8 + 6 = 42.
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(std::uint32_t(data.size())) + data;
    return "RIFF" + u32(std::uint32_t(body.size())) + body;
}

class ContentDir {
public:
    const fs::path& path() const { return temp_.path(); }

    // `relative` like "scenes/A.json"; folders are made as needed.
    fs::path write(const std::string& relative, const std::string& text) const {
        const fs::path p = path() / relative;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    testsupport::TempDir temp_{"content"};
};

// An engine with a loader on a content directory.
struct Loaded {
    explicit Loaded(const ContentDir& dir) : loader(pf::setUpContent(engine, testRegistry(), dir.path())) {}
    // Must stay declared before loader: members are built in this order, and setUpContent needs a
    // finished engine.
    pf::Engine engine;
    std::shared_ptr<pf::ContentLoader> loader;
    pf::SceneObject* at(const std::string& path) const { return engine.world.findPath(path); }
};

}  // namespace content_test
