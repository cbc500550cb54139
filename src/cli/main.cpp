/*
 * Runs the command line with the standard streams and returns its status; a standard exception
 * that gets this far becomes a message and the failure status.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliMain.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    CliIo io{std::cout, std::cerr};
    try {
        const int status = RunCli(args, io);
        std::cout.flush();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "orvane: " << e.what() << '\n';
        return kCliExitFailure;
    }
}
