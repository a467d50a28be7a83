#pragma once
// Analytics events appended as JSON lines to `analytics.jsonl` in the data folder, one
// flushed line per event:
//   {"event":"game_started","level":"3"}
//   {"event":"game_finished","success":true,"score":2.0,"level":"3"}
// A failure to open or write is said once in the log; the game goes on, and later events
// try again.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/log/log.h"

namespace pf {

class FileAnalytics : public Analytics {
public:
    // `log` must outlive this. The file is opened at the first event.
    FileAnalytics(std::filesystem::path folder, const Log& log);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void gameStarted(std::string_view level) override;
    void gameFinished(bool success, float score, std::string_view level) override;

    const std::filesystem::path& file() const { return file_; }

private:
    void append(const std::string& line);
    void fail(const std::string& what);

    std::filesystem::path file_;
    const Log& log_;
    std::FILE* out_ = nullptr;
    bool saidFailure_ = false;
};

}  // namespace pf
