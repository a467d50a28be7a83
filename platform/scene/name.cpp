/*
 * Interns text in one program-wide table that grows and never shrinks.
 */
#include "platform/scene/name.h"

#include <deque>
#include <unordered_map>

namespace pf {
namespace {

struct NameTable {
    // A deque never moves its strings as it grows, so the views used as keys in ids stay valid.
    std::deque<std::string> texts{std::string{}};
    // Empty text is seeded as id 0, matching a default Name.
    std::unordered_map<std::string_view, std::uint32_t> ids{{std::string_view{}, 0}};
};

NameTable& table() {
    static NameTable t;
    return t;
}

}  // namespace

Name::Name(std::string_view text) {
    auto& t = table();
    if (auto it = t.ids.find(text); it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    t.texts.emplace_back(text);
    id_ = static_cast<std::uint32_t>(t.texts.size() - 1);
    t.ids.emplace(t.texts.back(), id_);
}

const std::string& Name::str() const { return table().texts[id_]; }

}  // namespace pf
