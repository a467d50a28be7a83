#pragma once
// Stored settings in one small JSON file a person can read, `settings.json` in the data
// folder: {"diamond": 120, "level": 3, "RandomLevel1": "4,7,2"}.
//
// Every set writes the whole file: a temporary file in the same folder is written, flushed,
// synced and renamed over the old one, and the folder is synced, so a crash or a power cut
// leaves the old file or the new one, never a torn one. A damaged file (not JSON, or not an
// object of ints and strings) is kept aside as `settings.json.damaged-<n>` and the game goes
// on from defaults. A write that fails (read-only folder, full disk) is said once in the log;
// the game goes on with the values in memory and the old file stays as it was.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "platform/log/log.h"
#include "platform/settings/settings.h"

namespace pf {

class FileSettings : public Settings {
public:
    // Reads `folder`/settings.json if there is one. `log` must outlive this.
    FileSettings(std::filesystem::path folder, const Log& log);

    bool hasKey(std::string_view key) const override;
    int getInt(std::string_view key, int fallback = 0) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, std::string>;
    void load();
    void keepAside(const std::string& why);
    void save();
    bool writeWhole(const std::string& text, std::string& error) const;

    std::filesystem::path folder_, file_;
    const Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    bool saidWriteFailure_ = false;
};

}  // namespace pf
