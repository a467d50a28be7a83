#pragma once
// A content folder for a fuzz target: the real templates and sounds, and one file that each
// input replaces. Made once per process, removed at exit.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "retinue-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        root_ = pattern;
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        const std::filesystem::path content = RETINUE_CONTENT_DIR;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(content / "templates", ec))
            std::filesystem::create_symlink(e.path(), root_ / "templates" / e.path().filename(), ec);
        std::filesystem::create_directory_symlink(content / "sounds", root_ / "sounds", ec);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path write(const std::string& relative, std::string_view bytes) const {
        const auto p = root_ / relative;
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
        return p;
    }

private:
    std::filesystem::path root_;
};

}  // namespace fuzz
