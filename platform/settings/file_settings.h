#pragma once
// Stored settings in one small JSON file a person can read, `settings.json` in the data
// folder: {"diamond": 120, "level": 3, "RandomLevel1": "4,7,2"}.
//
// Every set writes the whole file: a temporary file in the same folder is written, flushed,
// synced and renamed over the old one, and the folder is synced, so a crash or a power cut
// leaves the old file or the new one, never a torn one. Temporary files that a killed run
// left behind (`settings.json.tmp-<pid>` of a process that is gone) are removed at the next
// start.
//
// Nothing the player has is lost to a damaged or unreadable file:
// - a file that is not a JSON object at all is renamed `settings.json.damaged-<n>` and the
//   game goes on from defaults;
// - a value that does not fit its key's rule (setting_rules.h) is said in the log and that
//   key alone takes its default; the other keys are kept, and the file as it was is copied
//   to `settings.json.damaged-<n>`;
// - a file that cannot be read (no permission, a folder, a symlink loop, an input error) is
//   said once and left alone: the game goes on from defaults and saves nothing over it;
// - a write that fails (read-only folder, full disk) is said once; the game goes on with the
//   values in memory and the old file stays as it was.
#include <filesystem>
#include <string>

#include "platform/log/log.h"
#include "platform/settings/setting_rules.h"
#include "platform/settings/settings.h"

namespace pf {

class FileSettings : public Settings {
public:
    enum class Saving { Saves, ReadOnly };

    // Reads `folder`/settings.json if there is one. `log` must outlive this. ReadOnly keeps
    // every set in memory only (a picture taken of a level must not change the progress).
    FileSettings(std::filesystem::path folder, const Log& log, SettingRules rules = {}, Saving saving = Saving::Saves);

    bool hasKey(std::string_view key) const override;
    int getInt(std::string_view key, int fallback = 0) const override;
    bool getBool(std::string_view key, bool fallback = false) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setBool(std::string_view key, bool value) override;
    void setString(std::string_view key, std::string_view value) override;

    const std::filesystem::path& file() const { return file_; }
    // False when sets stay in memory: read-only, or the stored file could not be read.
    bool saves() const { return saves_; }

    // Files bigger than this are not settings this game wrote.
    static constexpr std::size_t kLargestFile = 1 << 20;

    // The steps of one save, in order. The crash matrix stops a process at each of them.
    enum class SaveStep { Starting, TemporaryWritten, TemporarySynced, Renamed, FolderSynced };
    // Called at every step of every save when set (tests only; no lock, set it before saving).
    static inline void (*onSaveStep)(SaveStep) = nullptr;

private:
    void load();
    void removeLeftoverTemporaries() const;
    void takeText(const std::string& text);
    void leaveAlone(const std::string& why);
    std::filesystem::path freeAsideName() const;
    void keepAside(const std::string& why);
    void copyAside(const std::vector<std::string>& problems);
    void set(std::string_view key, StoredValue value);
    void save();
    bool writeWhole(const std::string& text, std::string& error) const;

    std::filesystem::path folder_, file_;
    const Log& log_;
    SettingRules rules_;
    StoredValues values_;
    bool saves_ = true;
    bool saidWriteFailure_ = false;
};

}  // namespace pf
