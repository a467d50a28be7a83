/*
 * Prints the component classes in the registry, each with its fields, the kind of value they take
 * and their defaults. The defaults are read from a newly made component through the same field
 * descriptions, so no separate list of them has to be kept.
 */
#include "app/describe_command.h"

#include <charconv>
#include <iostream>
#include <memory>

#include "app/session.h"
#include "platform/content/field_json.h"
#include "platform/scene/component.h"

namespace app {

namespace {

// Fields are single precision: written as the shortest number that reads back to them.
std::string shown(const nlohmann::json& v) {
    // JSON holds the number as a double, where a float 0.1 would print as 0.10000000149011612.
    // Going back to float first gives 0.1.
    if (v.is_number_float()) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, float(v.get<double>()));
        return ec == std::errc() ? std::string(buf, end) : v.dump();
    }
    if (!v.is_array()) return v.dump();
    std::string out = "[";
    // Calls itself for each element, so numbers inside nested arrays are shortened too.
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + shown(v[i]);
    return out + "]";
}

std::string defaultOf(const pf::ComponentType& type, const pf::FieldInfo& field) {
    // References and lists have fixed texts, so they are answered without making a component.
    if (field.kind == pf::FieldKind::ComponentRef) return "null";
    if (field.kind == pf::FieldKind::ComponentList) return "[]";
    // A type without a make function has no instance to read, so its default is left blank.
    std::unique_ptr<pf::Component> fresh = type.make ? type.make() : nullptr;
    return fresh ? shown(pf::readField(*fresh, field)) : "";
}

std::string kindOf(const pf::FieldInfo& field) {
    std::string kind = pf::fieldExpectation(field);
    // Names the class a reference or list points to, when the field gives one.
    if (field.target && (field.kind == pf::FieldKind::ComponentRef || field.kind == pf::FieldKind::ComponentList))
        kind += " (" + field.target->name + ")";
    return kind;
}

void describe(const pf::ComponentType& type) {
    std::cout << type.name << (type.fields.empty() ? "  (no fields)" : "") << "\n";
    std::size_t width = 0;
    // The longest name sets the column: beside a field of five letters, a name of one letter gets
    // 5 - 1 + 2 = 6 spaces.
    for (const auto& f : type.fields) width = std::max(width, f.name.size());
    for (const auto& f : type.fields)
        std::cout << "  " << f.name << std::string(width - f.name.size() + 2, ' ') << kindOf(f) << ", default "
                  << defaultOf(type, f) << "\n";
}

int describeTypes(const std::string& only) {
    const pf::Registry& reg = componentRegistry();
    if (!only.empty()) {
        const pf::ComponentType* t = reg.find(only);
        if (!t) {
            // An unknown name is a usage error, with status 2 like a failed parse.
            std::cerr << "retinue describe: no component class named \"" << only << "\"; `retinue describe` lists them\n";
            return 2;
        }
        describe(*t);
        return 0;
    }
    for (const auto& [name, type] : reg.all()) describe(*type);
    return 0;
}

}  // namespace

void addDescribeCommand(CLI::App& cli, int& status) {
    auto type = std::make_shared<std::string>();
    CLI::App* cmd = cli.add_subcommand("describe", "List the component classes content files may name, with their fields");
    cmd->add_option("type", *type, "One class, by the name content files use (QueenHandler, BoxVolume, ...)");
    cmd->callback([type, &status] { status = describeTypes(*type); });
}

}  // namespace app
