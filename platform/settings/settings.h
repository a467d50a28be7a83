#pragma once
// The device's stored settings: a small key-value store of ints, booleans and strings.
#include <string>
#include <string_view>

namespace pf {

class Settings {
public:
    virtual ~Settings() = default;
    virtual bool hasKey(std::string_view key) const = 0;
    // A key that holds another kind of value reads as the fallback.
    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual bool getBool(std::string_view key, bool fallback = false) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
    // Every set reaches the store whole; a failed write keeps the old stored values.
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
};

}  // namespace pf
