#pragma once
// Every way a content file can be refused, each with its id from one list. Tests assert the
// id; people read the message `FILE: PLACE: what was expected`.
#include <stdexcept>
#include <string>

namespace pf {

enum class ContentErrorId {
    BadJson,
    UnknownKey,
    UnknownComponent,
    UnknownField,
    WrongType,
    DanglingReference,
    MissingTemplate,
    TemplateCycle,
    MissingClip,
    BadClip,
    MissingScene,
};

// The short id used in content/README.md, like "dangling-reference".
const char* contentErrorSlug(ContentErrorId id);

class ContentError : public std::runtime_error {
public:
    // `place` is a JSON-pointer-like path (/objects/2/components/0/speedZ) or "line L, column C".
    ContentError(ContentErrorId id, std::string file, std::string place, std::string expected);

    ContentErrorId id() const { return id_; }
    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }
    const std::string& expected() const { return expected_; }

private:
    ContentErrorId id_;
    std::string file_, place_, expected_;
};

}  // namespace pf
