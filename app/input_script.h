#pragma once
// The headless runner's pointer input: one event a line, `SECONDS down|move|up X Y`, where
// SECONDS is the run's time and X Y are pixels from the top left. `#` starts a comment;
// blank lines are fine. An event applies to the first frame whose time reaches it.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace app {

struct ScriptEvent {
    double seconds;
    pf::PointerEvent event;
};

// A line that is not an event: "FILE:LINE: what was expected".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Events in time order (equal times keep their order in the file). Throws ScriptError.
std::vector<ScriptEvent> parseInputScript(const std::string& text, const std::string& fileName);
std::vector<ScriptEvent> readInputScript(const std::filesystem::path& file);

// The events as a script that reads back to the same events, each on the frame it was made
// in (times rounded down to the microsecond). `header` goes in as
// comment lines. Throws ScriptError when the file cannot be written whole.
std::string formatInputScript(const std::vector<ScriptEvent>& events, const std::string& header = {});
void writeInputScript(const std::filesystem::path& file, const std::vector<ScriptEvent>& events,
                      const std::string& header = {});

}  // namespace app
