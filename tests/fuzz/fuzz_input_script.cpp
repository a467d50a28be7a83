// An input script of any bytes: events in time order with finite positions, or a ScriptError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto events = app::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (!std::isfinite(events[i].seconds) || events[i].seconds < 0) abort();
            if (!std::isfinite(events[i].event.position.x) || !std::isfinite(events[i].event.position.y)) abort();
            if (i && events[i].seconds < events[i - 1].seconds) abort();
        }
    } catch (const app::ScriptError&) {
    }
    return 0;
}
