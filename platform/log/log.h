#pragma once
// The diagnostic log: plain lines, handed to every sink in order. No player sees it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class Log {
public:
    using Sink = std::function<void(std::string_view)>;
    void line(std::string_view text) const;
    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    void clearSinks() { sinks_.clear(); }
    // Keeps every line in memory too (tests read it back).
    void keepLines(bool on) { keep_ = on; }
    const std::vector<std::string>& lines() const { return kept_; }

private:
    std::vector<Sink> sinks_;
    mutable std::vector<std::string> kept_;
    bool keep_ = false;
};

}  // namespace pf
