#include "app/web/browser_settings.h"

#include <emscripten.h>

#include <filesystem>

namespace app::web {
namespace {

// Each localStorage entry "retinue/NAME" becomes the file FOLDER/NAME.
EM_JS(void, restoreStoredFiles, (const char* folderText), {
    const folder = UTF8ToString(folderText);
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (!key.startsWith("retinue/")) continue;
            const name = key.substring(8);
            if (name.length == 0 || name.includes("/") || name.includes(".tmp-")) continue;
            FS.writeFile(folder + "/" + name, localStorage.getItem(key));
        }
    } catch (e) {
        console.warn("settings: browser storage cannot be read (" + e + "); starting from defaults");
    }
});

// The reverse: every settings file in FOLDER to "retinue/NAME", and stored entries whose file is
// gone (a damaged file moved aside) removed.
EM_JS(void, mirrorStoredFiles, (const char* folderText), {
    const folder = UTF8ToString(folderText);
    try {
        // A save's temporary file is renamed over the file before this runs; one left by a
        // failed save is not progress.
        const names = FS.readdir(folder).filter(n => n.startsWith("settings.json") && !n.includes(".tmp-"));
        for (const name of names) localStorage.setItem("retinue/" + name, FS.readFile(folder + "/" + name, {encoding: "utf8"}));
        const stale = [];
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key.startsWith("retinue/settings.json") && !names.includes(key.substring(8))) stale.push(key);
        }
        for (const key of stale) localStorage.removeItem(key);
    } catch (e) {
        console.warn("settings: browser storage cannot be written (" + e + "); progress is kept until the page closes");
    }
});

}  // namespace

BrowserSettings::BrowserSettings(const std::string& folder, const pf::Log& log, pf::SettingRules rules)
    : folder_(folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    restoreStoredFiles(folder_.c_str());
    file_ = std::make_unique<pf::FileSettings>(folder_, log, std::move(rules));
    mirror();  // a damaged file moved aside on reading is moved aside in storage too
}

void BrowserSettings::setInt(std::string_view key, int value) {
    file_->setInt(key, value);
    mirror();
}

void BrowserSettings::setBool(std::string_view key, bool value) {
    file_->setBool(key, value);
    mirror();
}

void BrowserSettings::setString(std::string_view key, std::string_view value) {
    file_->setString(key, value);
    mirror();
}

void BrowserSettings::mirror() const { mirrorStoredFiles(folder_.c_str()); }

}  // namespace app::web
