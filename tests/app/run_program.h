/*
 * The command goes through the shell with popen, which can pipe back just one stream, so standard
 * error takes a detour through a temporary file.
 */
#pragma once
// Runs the real `retinue` program and collects what it said and how it ended.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

namespace app_test {

struct Ran {
    // Stays -1 if popen fails or the shell does not exit normally.
    int status = -1;
    std::string out, err;
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream s(out);
        for (std::string l; std::getline(s, l);) v.push_back(l);
        return v;
    }
    nlohmann::json closing() const {
        auto l = lines();
        // No output gives null; a last line that is not JSON gives a discarded value instead of an
        // exception.
        return l.empty() ? nlohmann::json() : nlohmann::json::parse(l.back(), nullptr, false);
    }
};

// A single quote has to close the string, be escaped and reopen it: a'b becomes 'a'\''b'.
inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `env` like "RETINUE_CONTENT=/x"; empty for none.
inline Ran runRetinue(const std::vector<std::string>& args, const std::string& env = {}) {
    // mkstemp writes the chosen name into this array, so it must be writable.
    char pattern[] = "/tmp/retinue-err-XXXXXX";
    const int fd = mkstemp(pattern);
    close(fd);
    std::string cmd = env.empty() ? "" : "env " + env + " ";
    cmd += quoted(RETINUE_BINARY);
    for (const auto& a : args) cmd.append(" ").append(quoted(a));  // not " " + x: a false g++ 12 warning
    cmd += " 2>" + quoted(pattern);
    Ran r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
        // Waits for the command to end, so the error file is complete before it is read.
        const int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    std::ifstream e(pattern);
    std::stringstream es;
    es << e.rdbuf();
    r.err = es.str();
    std::filesystem::remove(pattern);
    return r;
}

}  // namespace app_test
