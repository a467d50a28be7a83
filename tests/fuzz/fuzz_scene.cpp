// A scene file of any bytes: checked, and built when the check finds it sound, then played
// for a second so that every piece starts (walls build their blocks, generators lay their
// track). Nothing may crash, hang or throw past the loader's own ContentError, or the world's
// RunawayError for a count that would copy without end.
#include <cstddef>
#include <cstdint>

#include "app/session.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Folder folder;
    const auto file = folder.write("scenes/F.json", {reinterpret_cast<const char*>(data), size});
    if (!pf::checkFile(app::componentRegistry(), file).empty()) return 0;
    pf::Engine engine;
    try {
        pf::loadScene(engine, app::componentRegistry(), folder.root(), "F");
        for (int i = 0; i < 20; ++i) engine.frame(0.05f);
    } catch (const pf::ContentError&) {
        // refusing is fine; anything else is a finding
    } catch (const pf::RunawayError&) {
    }
    return 0;
}
