#pragma once
// Reads the JSON of a scene or template into checked object trees, expanding template
// instances as it goes. Throws ContentError (ContentErrors for several problems).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/object_spec.h"
#include "platform/content/registry.h"

namespace pf {

struct SpecSources {
    // The checked, expanded tree of a template; throws when it is missing, broken or cyclic.
    std::function<const ObjectSpec&(const std::string& name, const std::string& file, const std::string& place)> templateTree;
    // A template for a template field (a copy made at run time), loaded if need be; throws.
    std::function<const Blueprint*(const std::string& name, const std::string& file, const std::string& place)> blueprint;
    // A sound clip by name; throws when missing or unreadable.
    std::function<const SoundClip*(const std::string& name, const std::string& file, const std::string& place)> clip;
};

// Reads on past a problem where the rest still makes sense (the next key, field, component
// or object), so one read finds every problem of the file; it throws them all at the end.
struct SpecReader {
    SpecReader(const Registry& r, const SpecSources& s, std::string fileName, bool template_)
        : registry(r), sources(s), file(std::move(fileName)), inTemplate(template_) {}

    const Registry& registry;
    const SpecSources& sources;
    std::string file;
    bool inTemplate = false;

    std::vector<ObjectSpec> readScene(const nlohmann::json& doc) const;
    ObjectSpec readTemplate(const nlohmann::json& doc) const;

private:
    ObjectSpec readObject(const nlohmann::json& obj, const std::string& place) const;
    ObjectSpec readInstance(const nlohmann::json& obj, const std::string& place) const;
    void applyKeys(ObjectSpec& spec, const nlohmann::json& obj, const std::string& place) const;
    void addComponents(ObjectSpec& spec, const nlohmann::json& list, const std::string& place, bool merge) const;
    void addChildren(ObjectSpec& spec, const nlohmann::json& list, const std::string& place) const;
    void applyOverrides(ObjectSpec& root, const nlohmann::json& overrides, const std::string& place) const;
    ComponentSpec readComponent(const nlohmann::json& entry, const std::string& place) const;
    FieldSpec readField(const FieldInfo& info, const nlohmann::json& value, const std::string& place) const;
    [[noreturn]] void fail(ContentErrorId id, const std::string& place, const std::string& expected) const;
    // Runs `step`; a problem it throws is kept and false returned.
    template <class F> bool attempt(F&& step) const;

    mutable std::vector<ContentError> problems_;
};

// "a/b" as one JSON-pointer token: "a~1b".
std::string pointerToken(const std::string& key);

// Line and column of a byte offset, as "line L, column C".
std::string lineColumn(const std::string& text, std::size_t byteOffset);

}  // namespace pf
