#pragma once
// Interned strings for object names and tags: comparing two names is comparing two ints,
// and an object carries four bytes instead of a whole string.
#include <cstdint>
#include <string>
#include <string_view>

namespace pf {

class Name {
public:
    Name() = default;  // the empty name
    explicit Name(std::string_view text);
    const std::string& str() const;
    bool empty() const { return id_ == 0; }
    std::uint32_t id() const { return id_; }
    bool operator==(const Name&) const = default;
    // Against text: looks the text up, so keep it out of per-frame loops; compare Names there.
    bool operator==(std::string_view text) const { return str() == text; }

private:
    std::uint32_t id_ = 0;
};

}  // namespace pf
