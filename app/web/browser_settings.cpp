#include "app/web/browser_settings.h"

#include <emscripten.h>

#include <filesystem>

namespace app::web {
namespace {

// Each localStorage entry "retinue/NAME" becomes the file FOLDER/NAME. One entry that cannot
// be copied (a name the file system refuses) is logged and the others are still copied; the
// result is false when any was left out, so that nothing of storage is then taken for stale.
EM_JS(bool, restoreStoredFiles, (const char* folderText), {
    const folder = UTF8ToString(folderText);
    let whole = true;
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (!key.startsWith("retinue/")) continue;
            const name = key.substring(8);
            if (name.length == 0 || name.includes("/") || name.includes(".tmp-")) continue;
            try {
                FS.writeFile(folder + "/" + name, localStorage.getItem(key));
            } catch (e) {
                whole = false;
                console.warn("settings: stored entry " + key + " cannot be read (" + e + "); it is left as it is");
            }
        }
    } catch (e) {
        whole = false;
        console.warn("settings: browser storage cannot be read (" + e + "); starting from defaults");
    }
    return whole;
});

// The reverse: every settings file in FOLDER to "retinue/NAME", and stored entries whose file is
// gone (a damaged file moved aside) removed, unless storage was not read whole: then a missing
// file may be one never copied, and removing its entry would lose the player's progress.
EM_JS(void, mirrorStoredFiles, (const char* folderText, bool removeStale), {
    const folder = UTF8ToString(folderText);
    try {
        // A save's temporary file is renamed over the file before this runs; one left by a
        // failed save is not progress.
        const names = FS.readdir(folder).filter(n => n.startsWith("settings.json") && !n.includes(".tmp-"));
        for (const name of names) localStorage.setItem("retinue/" + name, FS.readFile(folder + "/" + name, {encoding: "utf8"}));
        const stale = [];
        for (let i = 0; removeStale && i < localStorage.length; ++i) {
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
    restoredWhole_ = restoreStoredFiles(folder_.c_str());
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

void BrowserSettings::mirror() const { mirrorStoredFiles(folder_.c_str(), restoredWhole_); }

}  // namespace app::web
