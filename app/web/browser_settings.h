#pragma once
// Stored settings kept in the browser's localStorage across reloads, by the settings file's
// own rules: the file `settings.json` (same keys, same JSON) lives in the page's memory file
// system under `folder`, read and written by pf::FileSettings, and every file of it is
// mirrored into localStorage under "retinue/" + its name. A damaged stored file is therefore
// set aside as "retinue/settings.json.damaged-<n>" and logged, a value that breaks its key's
// rule is logged and that key alone takes its default, exactly as on the desktop.
#include <memory>
#include <string>

#include "platform/settings/file_settings.h"

namespace app::web {

class BrowserSettings : public pf::Settings {
public:
    // Copies what localStorage holds into `folder`, then reads it by `rules`. `log` must
    // outlive this.
    BrowserSettings(const std::string& folder, const pf::Log& log, pf::SettingRules rules);

    bool hasKey(std::string_view key) const override { return file_->hasKey(key); }
    int getInt(std::string_view key, int fallback) const override { return file_->getInt(key, fallback); }
    bool getBool(std::string_view key, bool fallback) const override { return file_->getBool(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return file_->getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override;
    void setBool(std::string_view key, bool value) override;
    void setString(std::string_view key, std::string_view value) override;

private:
    void mirror() const;
    std::string folder_;
    bool restoredWhole_ = true;  // every stored entry reached the memory file system
    std::unique_ptr<pf::FileSettings> file_;
};

}  // namespace app::web
