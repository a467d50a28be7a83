/*
 * Ties error ids to their slugs, builds the message text, and moves problems between lists and
 * exceptions. throwProblems turns a list into one exception, and collectProblems turns a caught
 * exception back into a flat list, so problems can be gathered, stored and thrown again.
 */
#include "platform/content/content_error.h"

namespace pf {

namespace {

struct ErrorEntry {
    ContentErrorId id;
    const char* slug;
};

constexpr ErrorEntry kErrors[] = {
    {ContentErrorId::BadJson, "bad-json"},
    {ContentErrorId::UnknownKey, "unknown-key"},
    {ContentErrorId::UnknownComponent, "unknown-component"},
    {ContentErrorId::UnknownField, "unknown-field"},
    {ContentErrorId::WrongType, "wrong-type"},
    {ContentErrorId::DanglingReference, "dangling-reference"},
    {ContentErrorId::MissingTemplate, "missing-template"},
    {ContentErrorId::TemplateCycle, "template-cycle"},
    {ContentErrorId::MissingClip, "missing-clip"},
    {ContentErrorId::BadClip, "bad-clip"},
    {ContentErrorId::MissingScene, "missing-scene"},
};

std::string compose(const std::string& file, const std::string& place, const std::string& expected) {
    // An empty place prints as "/", as in "a.json: /: valid JSON".
    return file + ": " + (place.empty() ? "/" : place) + ": " + expected;
}

}  // namespace

const char* contentErrorSlug(ContentErrorId id) {
    for (const auto& e : kErrors)
        if (e.id == id) return e.slug;
    // Reached by an id without a row in kErrors, so a new id needs its row there.
    return "content-error";
}

ContentError::ContentError(ContentErrorId id, std::string file, std::string place, std::string expected)
    : std::runtime_error(compose(file, place, expected)),
      id_(id), file_(std::move(file)), place_(std::move(place)), expected_(std::move(expected)) {}

void throwProblems(std::vector<ContentError>& problems) {
    if (problems.empty()) return;
    if (problems.size() == 1) throw ContentError(problems.front());
    throw ContentErrors(std::move(problems));
}

void collectProblems(const ContentError& e, std::vector<ContentError>& out) {
    // A ContentErrors caught as ContentError shows just its first problem, so the real type is
    // asked for first or the others would be lost.
    if (const auto* many = dynamic_cast<const ContentErrors*>(&e)) out.insert(out.end(), many->all().begin(), many->all().end());
    else out.push_back(e);
}

}  // namespace pf
