/*
 * Prepares the data folder, runs the words through RunCli with the real streams, and shuts down Qt
 * before returning RunCli's status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "gui_session.h"
#include "platform/data_root.h"
#include "run_cli.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    tavrel::DataRoot root;
    if (!tavrel::SetUpDataRoot(root)) {
        std::cerr << "tavrel-cli: cannot create the data folder " << root.folder << '\n';
        return tavrel::cli::kExitFailed;
    }
    const int status = tavrel::cli::RunCli(words, root, std::cout, std::cerr);
    // Runs on every path after RunCli, so an application started by a drawing command is destroyed
    // before exit.
    tavrel::cli::EndGui();
    return status;
}
