/*
 * Keeps settings in a map in memory and mirrors them to one JSON file. Construction clears stale
 * temporaries if saving is on, then loads: the text is read whole, parsed and checked key by key,
 * and a failure on the way goes to leaveAlone, keepAside or copyAside, depending on whether the
 * file was unreadable, unusable as a whole or wrong in single keys. Getters look only at the map.
 * Setters change the map first and then, while `saves_` holds, rewrite the whole file through a
 * temporary and a rename.
 */
#include "platform/settings/file_settings.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/json/json_text.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileName = "settings.json";
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr int kMostAsideCopies = 1000;  // past this the last name is reused rather than searched on

// Writes all of `text` to `fd`; false with errno set when it cannot.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // A write may take only part of the text, so each pass goes on from `done`; a signal arriving
    // before any byte was written just repeats the call.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Reads the whole of `fd`, at most `limit` + 1 bytes; false with errno set on an input error.
bool readAll(int fd, std::string& out, std::size_t limit) {
    char buf[8192];
    // Stops once `out` is longer than `limit`, which can overshoot by up to one buffer. That
    // excess is how takeText recognises a file that is too large without all of it being read.
    while (out.size() <= limit) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, std::size_t(n));
    }
    return true;
}

bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The process id of a temporary file of ours ("settings.json.tmp-1234"), else 0.
pid_t temporaryOwner(const std::string& name) {
    const std::string prefix = std::string(kFileName) + std::string(kTemporaryMark);
    // At most nine digits are accepted, so the largest result, 999999999, still fits a 32-bit
    // pid_t and the sum below cannot overflow.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 9) return 0;
    pid_t pid = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

// Signal 0 delivers nothing and only tests whether the process exists. A refusal for lack of
// permission means it does exist, so only ESRCH counts as gone. Our own id counts too: the
// constructor asks before this object has saved anything, so such a file is left from an earlier
// holder of the number.
bool processIsGone(pid_t pid) { return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH); }

}  // namespace

// `file_` is built from the member `folder_`, since the parameter has been moved from by then;
// this relies on `folder_` being declared first.
FileSettings::FileSettings(fs::path folder, const Log& log, SettingRules rules, Saving saving)
    : folder_(std::move(folder)), file_(folder_ / kFileName), log_(log), rules_(std::move(rules)),
      saves_(saving == Saving::Saves) {
    if (saves_) removeLeftoverTemporaries();
    load();
}

void FileSettings::removeLeftoverTemporaries() const {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = temporaryOwner(it->path().filename().string());
        // A live process may be halfway through its own save: only the dead leave litter.
        if (owner > 0 && processIsGone(owner)) ::unlink(it->path().c_str());
    }
}

void FileSettings::load() {
    // O_NONBLOCK keeps the open from hanging when a named pipe sits at this path; the file type
    // check below then turns it down.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) leaveAlone(std::strerror(errno));  // ENOENT: first launch
        return;
    }
    struct stat info {};
    std::string text;
    std::string problem;
    if (::fstat(fd, &info) != 0) problem = std::strerror(errno);
    else if (S_ISDIR(info.st_mode)) problem = "it is a folder, not a file";
    else if (!S_ISREG(info.st_mode)) problem = "it is not a plain file";
    else if (!readAll(fd, text, kLargestFile)) problem = std::strerror(errno);
    ::close(fd);
    if (!problem.empty()) return leaveAlone(problem);
    takeText(text);
}

void FileSettings::takeText(const std::string& text) {
    if (text.size() > kLargestFile)
        return keepAside("it is larger than " + std::to_string(kLargestFile / 1024) + " KiB");
    ParsedJson parsed = parseJsonText(text);
    if (!parsed.ok) return keepAside("it is not valid JSON: " + parsed.problem);
    if (!parsed.value.is_object()) return keepAside("it is not an object of settings");
    ReadSettings read = readSettingsObject(parsed.value, rules_);
    // Keys that failed their rule are absent from `values_`, so the next save would drop them from
    // the file. The copy is therefore made here, during loading, before a setter can run.
    values_ = std::move(read.values);
    if (!read.problems.empty()) copyAside(read.problems);
}

void FileSettings::leaveAlone(const std::string& why) {
    // With this off, set() no longer calls save(), so the defaults are never renamed over a file
    // that could not be read.
    saves_ = false;
    log_.line("settings: cannot read " + file_.string() + " (" + why +
              "); it is left as it is, the game starts from defaults and this run's progress is not saved");
}

fs::path FileSettings::freeAsideName() const {
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".damaged-" + std::to_string(n);
        // symlink_status looks at the link itself, so a link pointing nowhere still counts as a
        // taken name.
        std::error_code ec;
        // A name that cannot be looked at is taken too: the rename or copy will say why.
        if (!fs::exists(fs::symlink_status(aside, ec)) || n >= kMostAsideCopies) return aside;
    }
}

void FileSettings::keepAside(const std::string& why) {
    values_.clear();
    const fs::path aside = freeAsideName();
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec)
        log_.line("settings: " + file_.string() + " is damaged (" + why + ") and could not be moved aside (" +
                  ec.message() + "); starting from defaults");
    else
        log_.line("settings: " + file_.string() + " is damaged (" + why + "); kept as " + aside.string() +
                  ", starting from defaults");
}

void FileSettings::copyAside(const std::vector<std::string>& problems) {
    const fs::path aside = freeAsideName();
    std::error_code ec;
    fs::copy_file(file_, aside, ec);
    const std::string kept = ec ? " (a copy could not be kept: " + ec.message() + ")" : "; the file as it was is kept as " + aside.string();
    for (const std::string& p : problems)
        log_.line("settings: " + file_.string() + ": " + p + "; that key takes its default" + kept);
}

bool FileSettings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// The fallback's type picks the kind looked for: a key holding true gives the fallback here, not
// 1.
int FileSettings::getInt(std::string_view key, int fallback) const { return storedValueOr(values_, key, fallback); }
bool FileSettings::getBool(std::string_view key, bool fallback) const { return storedValueOr(values_, key, fallback); }

std::string FileSettings::getString(std::string_view key, std::string_view fallback) const {
    // The fallback becomes a std::string because that is the type StoredValue holds; a string_view
    // is not among its alternatives.
    return storedValueOr(values_, key, std::string(fallback));
}

void FileSettings::setInt(std::string_view key, int value) { set(key, value); }
void FileSettings::setBool(std::string_view key, bool value) { set(key, value); }
void FileSettings::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void FileSettings::set(std::string_view key, StoredValue value) {
    // Memory changes before the save, so the getters return the new value even when writing fails
    // or saving is off.
    values_[std::string(key)] = std::move(value);
    if (saves_) save();
}

void FileSettings::save() {
    std::string error;
    // Each set tries the write again, even after a failure; only the message is limited to the
    // first one.
    if (writeWhole(settingsObject(values_).dump(2) + "\n", error) || saidWriteFailure_) return;
    saidWriteFailure_ = true;
    log_.line("settings: could not write " + file_.string() + " (" + error + "); the game goes on, " +
              "the stored file stays as it was");
}

bool FileSettings::writeWhole(const std::string& text, std::string& error) const {
    const auto step = [](SaveStep s) {
        if (onSaveStep) onSaveStep(s);
    };
    step(SaveStep::Starting);
    fs::path temp = file_;
    temp += std::string(kTemporaryMark) + std::to_string(::getpid());
    // Every save of this process uses the same temporary name, so O_TRUNC clears whatever an
    // earlier attempt may have left there.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, text);
    if (ok) step(SaveStep::TemporaryWritten);
    // The data must reach the disk before the rename. Otherwise a power cut could leave the new
    // name pointing at incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    if (ok) step(SaveStep::TemporarySynced);
    // Taken before close(), which may overwrite errno.
    if (!ok) error = std::strerror(errno);
    // close() can report a late write error, which also cancels the rename; an earlier error keeps
    // its own message.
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
    step(SaveStep::Renamed);
    // The rename is a change to the folder, so the folder needs its own sync to make it last
    // through a power cut.
    syncFolder(folder_);
    step(SaveStep::FolderSynced);
    return true;
}

}  // namespace pf
