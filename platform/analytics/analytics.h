#pragma once
// The analytics service: a level started, a level finished.
#include <string_view>

namespace pf {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void gameStarted(std::string_view level) = 0;
    virtual void gameFinished(bool success, float score, std::string_view level) = 0;
};

}  // namespace pf
