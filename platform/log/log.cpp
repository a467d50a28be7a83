/*
 * Passes each line to the sinks, after storing a copy if asked.
 */
#include "platform/log/log.h"

namespace pf {

void Log::line(std::string_view text) const {
    if (keep_) kept_.emplace_back(text);
    for (const auto& s : sinks_) s(text);
}

}  // namespace pf
