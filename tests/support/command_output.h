/*
 * Test helpers: one runs a shell command through popen and collects everything it writes to
 * stdout, and the other reads a whole file as raw bytes.
 */
#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace tavrel::testing {

// What a shell command prints on stdout (append 2>&1 for stderr too).
inline std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    // A pipe that fails to open gives an empty string, which looks the same as a command that
    // printed nothing.
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    ::pclose(pipe);
    return output;
}

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tavrel::testing
