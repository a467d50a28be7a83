// A template file of any bytes, checked and then loaded by name as the game asks for one.
#include <cstddef>
#include <cstdint>

#include "app/session.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Folder folder;
    const auto file = folder.write("templates/Fuzzed.json", {reinterpret_cast<const char*>(data), size});
    const bool sound = pf::checkFile(app::componentRegistry(), file).empty();
    pf::Engine engine;
    pf::ContentLoader loader(engine, app::componentRegistry(), folder.root());
    try {
        loader.loadTemplate("Fuzzed");
        if (!sound) abort();  // the checker and the loader must agree
    } catch (const pf::ContentError&) {
        if (sound) abort();
    }
    return 0;
}
