#include "platform/settings/setting_rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/json/json_text.h"

namespace pf {

namespace {

using nlohmann::json;
using Kind = SettingRule::Kind;

std::optional<std::int64_t> wholeNumber(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u <= std::uint64_t(INT64_MAX) ? std::optional<std::int64_t>(std::int64_t(u)) : std::nullopt;
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;  // 1.5 and 3.0 alike: the file only ever holds what the game wrote
}

std::string expected(const SettingRule& rule) {
    switch (rule.kind) {
        case Kind::Int:
            return "a whole number from " + std::to_string(rule.lowest) + " to " + std::to_string(rule.highest);
        case Kind::Bool: return "true or false";
        case Kind::String: return "a string";
    }
    return "a value";
}

// The value when it fits the rule, else nothing.
std::optional<StoredValue> fitting(const json& v, const SettingRule& rule) {
    switch (rule.kind) {
        case Kind::Int: {
            const auto n = wholeNumber(v);
            if (n && *n >= rule.lowest && *n <= rule.highest) return StoredValue(int(*n));
            return std::nullopt;
        }
        case Kind::Bool: return v.is_boolean() ? std::optional<StoredValue>(v.get<bool>()) : std::nullopt;
        case Kind::String:
            return v.is_string() ? std::optional<StoredValue>(v.get<std::string>()) : std::nullopt;
    }
    return std::nullopt;
}

// A key the game has no rule for keeps what the settings can hold.
const SettingRule& ruleForUnknownKey(const json& v) {
    static const SettingRule anyInt{"", Kind::Int, INT_MIN, INT_MAX}, anyBool{"", Kind::Bool}, anyString{"", Kind::String};
    return v.is_boolean() ? anyBool : v.is_string() ? anyString : anyInt;
}

// A value as a person would read it in the file, cut short if long.
std::string shown(const json& v) {
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return printable(text);
}

}  // namespace

ReadSettings readSettingsObject(const json& object, const SettingRules& rules) {
    ReadSettings out;
    for (const auto& [key, value] : object.items()) {
        const auto known = std::find_if(rules.begin(), rules.end(), [&, k = &key](const SettingRule& r) { return r.key == *k; });
        const SettingRule& rule = known != rules.end() ? *known : ruleForUnknownKey(value);
        if (std::optional<StoredValue> kept = fitting(value, rule)) {
            out.values[key] = std::move(*kept);
            continue;
        }
        const std::string wanted =
            known != rules.end() ? expected(rule) : "a whole number in int range, true or false, or a string";
        std::string said(1, '"');  // built by appending: g++ 12 misreads "\"" + text as overlapping
        said.append(printable(key)).append("\" is ").append(shown(value)).append(", expected ").append(wanted);
        out.problems.push_back(std::move(said));
    }
    return out;
}

json settingsObject(const StoredValues& values) {
    json doc = json::object();
    for (const auto& [key, value] : values) std::visit([&, k = &key](const auto& v) { doc[*k] = v; }, value);
    return doc;
}

}  // namespace pf
