/*
 * Serves settings from a map in memory: the constructor fills it from the file once, the getters
 * read only the map, and each set changes the map and then writes all of it out through save and
 * writeWhole.
 */
#include "platform/settings/file_settings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace pf {

namespace fs = std::filesystem;

namespace {

// Writes all of `text` to `fd`; false with errno set when it cannot.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so each round goes on from what is done.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal came before anything was written; the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Syncing a file does not cover its entry in the folder, so a rename needs this to last through a
// power cut.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// file_ is built from the member folder_, not from the parameter, which has been moved from; this
// needs folder_ declared before file_.
FileSettings::FileSettings(fs::path folder, const Log& log)
    : folder_(std::move(folder)), file_(folder_ / "settings.json"), log_(log) {
    load();
}

void FileSettings::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text gives a discarded value instead of a throw.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) return keepAside("it is not valid JSON");
    if (!doc.is_object()) return keepAside("it is not an object of settings");
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) values_[key] = value.get<int>();
        else if (value.is_string()) values_[key] = value.get<std::string>();
        else return keepAside("the value of \"" + key + "\" is neither a whole number nor a string");
    }
}

void FileSettings::keepAside(const std::string& why) {
    // Drops the entries load had already taken before it met the bad one, so no half-read settings
    // remain.
    values_.clear();
    fs::path aside;
    // Takes the first free number, so an earlier damaged copy is not overwritten: with .damaged-1
    // present this one becomes .damaged-2.
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(aside, ec)) break;
    }
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec)
        log_.line("settings: " + file_.string() + " is damaged (" + why + ") and could not be moved aside (" +
                  ec.message() + "); starting from defaults");
    else
        log_.line("settings: " + file_.string() + " is damaged (" + why + "); kept as " + aside.string() +
                  ", starting from defaults");
}

bool FileSettings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int FileSettings::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    // A key stored as a string gives the fallback here, even though hasKey says it exists.
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : fallback;
}

std::string FileSettings::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : std::string(fallback);
}

void FileSettings::setInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    save();
}

void FileSettings::setString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    save();
}

void FileSettings::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        std::visit([&, k = key](const auto& v) { doc[k] = v; }, value);
    std::string error;
    // The flag is not reset by a later success, so a failure is logged once in this object's life.
    if (writeWhole(doc.dump(2) + "\n", error) || saidWriteFailure_) return;
    saidWriteFailure_ = true;
    log_.line("settings: could not write " + file_.string() + " (" + error + "); the game goes on, " +
              "the stored file stays as it was");
}

bool FileSettings::writeWhole(const std::string& text, std::string& error) const {
    // The temporary file sits beside the target because a rename replaces in one step only within
    // a file system; the process id keeps two running programs off each other's file.
    fs::path temp = file_;
    temp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    // Closing can report a late write error; it counts only when nothing failed earlier, so the
    // first reason is the one kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && ::rename(temp.c_str(), file_.c_str()) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder_);
    return true;
}

}  // namespace pf
