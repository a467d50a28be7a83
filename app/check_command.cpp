/*
 * Checks content files and prints what is wrong with them. The subcommand's callback hands its
 * file names to check, which falls back to the whole content folder when there are none, runs
 * problemsOf on each and prints each distinct line once. Scripts go to the script reader and the
 * rest to the content checker, whose problems become lines of text in said. Problems go to
 * standard output and the closing count to standard error, so the list can be piped by itself.
 */
#include "app/check_command.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "app/layout_check.h"
#include "app/session.h"
#include "platform/content/content_loader.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Content files plus the input scripts kept beside them (content/scripts/*.txt).
std::vector<fs::path> everyFile(const fs::path& contentDir) {
    std::vector<fs::path> files = pf::contentFiles(contentDir);
    std::error_code ec;
    std::vector<fs::path> scripts;
    // With an error code passed in, a scripts folder that cannot be opened gives an empty range
    // instead of an exception.
    for (const auto& entry : fs::directory_iterator(contentDir / "scripts", ec))
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    // A directory is listed in no particular order; sorting keeps the report the same from run to
    // run.
    std::sort(scripts.begin(), scripts.end());
    files.insert(files.end(), scripts.begin(), scripts.end());
    return files;
}

// What the file holds at the problem's place, as the designer wrote it; empty when the
// place is not inside the JSON (a broken file, a missing one, a sound).
std::string foundAt(const pf::ContentError& problem) {
    if (problem.place().empty() || problem.place()[0] != '/') return {};
    std::ifstream in(problem.file(), std::ios::binary);
    // The false turns off parse exceptions, so unreadable or broken JSON comes back as a discarded
    // value for the test below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return {};
    try {
        const nlohmann::json::json_pointer at(problem.place());
        // Here the name is what is wrong, not its value: a place ending in /sped shows "sped", the
        // pointer's last part.
        if (problem.id() == pf::ContentErrorId::UnknownField || problem.id() == pf::ContentErrorId::UnknownKey)
            return "\"" + at.back() + "\"";
        std::string text = doc.at(at).dump();
        // Text over 60 bytes keeps its first 57 and gains three dots, so what is shown never
        // passes 60.
        return text.size() > 60 ? text.substr(0, 57) + "..." : text;
    } catch (const std::exception&) {
        // A pointer that leads nowhere in the document throws; the empty answer makes said keep
        // the problem's own message.
        return {};
    }
}

// "FILE: PLACE: expected ..., found ... [id]"
std::string said(const pf::ContentError& problem) {
    std::string found;
    if (problem.id() == pf::ContentErrorId::WrongType || problem.id() == pf::ContentErrorId::UnknownField ||
        problem.id() == pf::ContentErrorId::UnknownKey)
        found = foundAt(problem);
    std::string line = problem.what();
    if (!found.empty()) {
        const std::string head = problem.file() + ": " + problem.place() + ": ";
        line = head + "expected " + problem.expected() + ", found " + found;
    }
    return line + " [" + pf::contentErrorSlug(problem.id()) + "]";
}

std::vector<std::string> problemsOf(const fs::path& file, const fs::path& contentDir) {
    if (file.extension() == ".txt") {
        try {
            readInputScript(file);
            return {};
        } catch (const ScriptError& e) {
            return {e.what()};
        }
    }
    std::vector<std::string> out;
    for (const auto& problem : pf::checkFile(componentRegistry(), file, contentDir))
        out.push_back(said(problem));
    // Layout is looked at only when the content check found nothing, and only for a .json file
    // directly inside a folder named scenes. The content root comes from the file's own path:
    // content/scenes/a.json gives content.
    if (out.empty() && file.extension() == ".json" && file.parent_path().filename() == "scenes")
        out = layoutProblems(file, file.parent_path().parent_path());
    return out;
}

int check(const std::vector<std::string>& given) {
    const fs::path contentDir = SessionOptions::contentDirectory();
    std::vector<fs::path> files(given.begin(), given.end());
    if (files.empty()) files = everyFile(contentDir);
    std::set<std::string> said;  // a broken template shows up again in every scene using it
    for (const auto& file : files)
        for (const std::string& problem : problemsOf(file, contentDir))
            if (said.insert(problem).second) std::cout << problem << '\n';
    // The count is of distinct lines, so one problem reached through several files counts once.
    std::cerr << "retinue check: " << files.size() << " file(s), " << said.size() << " problem(s)\n";
    return said.empty() ? 0 : 1;
}

}  // namespace

void addCheckCommand(CLI::App& cli, int& status) {
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* cmd = cli.add_subcommand("check", "Check content files (all of content/ when none are named)");
    cmd->add_option("files", *files, "Scene, template, sound (.wav) or input script (.txt) files");
    cmd->callback([files, &status] { status = check(*files); });
}

}  // namespace app
