#include "app/check_command.h"

#include <iostream>
#include <memory>
#include <set>

#include "app/session.h"
#include "platform/content/content_loader.h"

namespace app {

namespace {

int check(const std::vector<std::string>& given) {
    std::vector<std::filesystem::path> files(given.begin(), given.end());
    const auto contentDir = SessionOptions::contentDirectory();
    if (files.empty()) files = pf::contentFiles(contentDir);
    std::set<std::string> said;  // a broken template shows up again in every scene using it
    for (const auto& file : files)
        if (auto problem = pf::checkFile(componentRegistry(), file, contentDir))
            if (said.insert(problem->what()).second) std::cout << problem->what() << '\n';
    std::cerr << "retinue check: " << files.size() << " file(s), " << said.size() << " problem(s)\n";
    return said.empty() ? 0 : 1;
}

}  // namespace

void addCheckCommand(CLI::App& cli, int& status) {
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* cmd = cli.add_subcommand("check", "Check content files (all of content/ when none are named)");
    cmd->add_option("files", *files, "Scene, template or sound files");
    cmd->callback([files, &status] { status = check(*files); });
}

}  // namespace app
