// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/converter.h"
#include "terrain/terrain_folder.h"

namespace {

// A standard stream that the caller closed gets /dev/null opened for reading: the file numbers 0 to
// 2 are then never handed to a plan or GPX file the converter opens, and writing to a closed
// standard output or error still fails, as it must.
void occupyClosedStandardStreams() {
    for (int stream = 0; stream <= 2; ++stream) {
        if (::fcntl(stream, F_GETFD) == -1) {
            const int placeholder = ::open("/dev/null", O_RDONLY);
            if (placeholder != -1 && placeholder != stream) {
                ::dup2(placeholder, stream);
                ::close(placeholder);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    occupyClosedStandardStreams();
    // A closed pipe on standard output is a failed write with exit status 1, not a silent death by
    // SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return wayquill::converterMain(
            arguments, std::cout, std::cerr,
            wayquill::defaultTerrainFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
    } catch (...) {
        // Before the converter could start (its arguments, its terrain folder): the last resort.
        return wayquill::reportEscapedFailure(std::current_exception(), std::cerr);
    }
}
