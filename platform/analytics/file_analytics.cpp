/*
 * Writes each analytics event as one line of JSON. Both event methods build an object and pass its
 * text to append, which opens the file when needed and keeps it open until destruction.
 */
#include "platform/analytics/file_analytics.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace pf {

FileAnalytics::FileAnalytics(std::filesystem::path folder, const Log& log)
    : file_(std::move(folder) / "analytics.jsonl"), log_(log) {}

FileAnalytics::~FileAnalytics() {
    if (out_) std::fclose(out_);
}

void FileAnalytics::gameStarted(std::string_view level) {
    // The ordered type keeps the fields in the order they are added, so "event" comes first.
    nlohmann::ordered_json e;
    e["event"] = "game_started";
    e["level"] = std::string(level);
    append(e.dump());
}

void FileAnalytics::gameFinished(bool success, float score, std::string_view level) {
    nlohmann::ordered_json e;
    e["event"] = "game_finished";
    e["success"] = success;
    e["score"] = double(score);
    e["level"] = std::string(level);
    append(e.dump());
}

void FileAnalytics::append(const std::string& line) {
    // Append mode keeps the events of earlier runs. After a failed open the pointer stays null, so
    // the next event tries again.
    if (!out_) out_ = std::fopen(file_.c_str(), "a");
    if (!out_) return fail("could not open");
    const std::string text = line + "\n";
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0)
        fail("could not write");
}

void FileAnalytics::fail(const std::string& what) {
    if (saidFailure_) return;
    saidFailure_ = true;
    log_.line("analytics: " + what + " " + file_.string() + " (" + std::strerror(errno) + "); the game goes on without them");
}

}  // namespace pf
