#pragma once
// Options for a game session inside a test or a benchmark: the project's content, settings and
// analytics kept in memory, and the log kept quiet.
#include <string_view>

#include "app/session.h"

namespace testsupport {

inline app::SessionOptions quietSessionOptions() {
    app::SessionOptions o;
    o.contentDir = RETINUE_CONTENT_DIR;
    o.inMemory = true;
    o.logSink = [](std::string_view) {};
    return o;
}

}  // namespace testsupport
