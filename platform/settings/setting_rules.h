#pragma once
// What each stored key may hold, and the reading of a stored document key by key against
// that table. The game gives the table; every storage (the settings file, a browser's local
// storage) reads through it, so a damaged value costs only its own key: that key is said in
// the log and takes its default, and the others are kept.
#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf {

using StoredValue = std::variant<int, bool, std::string>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

struct SettingRule {
    enum class Kind { Int, Bool, String };
    std::string key;
    Kind kind = Kind::Int;
    int lowest = INT_MIN, highest = INT_MAX;  // ints only, both included
};
using SettingRules = std::vector<SettingRule>;

struct ReadSettings {
    StoredValues values;                // every value that may be trusted
    std::vector<std::string> problems;  // one sentence per key set aside
};

// Reads a JSON object of settings. A key with a rule keeps its value only when the value has
// the rule's kind and range; a key without one keeps any whole number in int range, true or
// false, or string (a newer version's key survives an older one's saves).
ReadSettings readSettingsObject(const nlohmann::json& object, const SettingRules& rules);

// The value stored under `key` when it is a T, else `fallback`.
template <class T> T storedValueOr(const StoredValues& values, std::string_view key, T fallback) {
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<T>(it->second) ? std::get<T>(it->second) : fallback;
}

// The stored values as the JSON object a file holds.
nlohmann::json settingsObject(const StoredValues& values);

}  // namespace pf
