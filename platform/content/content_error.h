#pragma once
// Every way a content file can be refused, each with its id from one list. Tests assert the
// id; people read the message `FILE: PLACE: what was expected`.
#include <stdexcept>
#include <string>
#include <vector>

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

// Every problem found in one read, in file order; it is the first of them as well, so code
// that wants one error catches ContentError and the checker lists them all.
class ContentErrors : public ContentError {
public:
    explicit ContentErrors(std::vector<ContentError> all) : ContentError(all.front()), all_(std::move(all)) {}
    const std::vector<ContentError>& all() const { return all_; }

private:
    std::vector<ContentError> all_;
};

// Throws the problems found, if any: one as itself, several as ContentErrors.
void throwProblems(std::vector<ContentError>& problems);

// The problems an exception carries, appended to `out`.
void collectProblems(const ContentError& e, std::vector<ContentError>& out);

}  // namespace pf
