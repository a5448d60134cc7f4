#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "run_cli.h"
#include "support/temp_folder.h"

namespace tavrel::testing {

// What one in-process run of tavrel-cli printed and returned.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun Cli(const std::vector<std::string>& words, const std::string& dataRoot) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunCli(words, {dataRoot, DataRootMode::kOverride}, out, err);
    return {status, out.str(), err.str()};
}

// Without a data root the run gets an empty scratch one, so nothing a command writes outlives
// the test.
inline CliRun Cli(const std::vector<std::string>& words) {
    const TempFolder folder;
    return Cli(words, folder.Path().string());
}

}  // namespace tavrel::testing
