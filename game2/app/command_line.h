// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, read before any window exists:
//
//   tarvola [--deal N]
//   tarvola --solve FIRST[-LAST] [--limit MS] [--jobs N] [--memory MB]
//   tarvola --help | --version
//
// `--solve` runs the census of numbered deals on standard output and needs
// no display; `--help` and `--version` print and end; a bad argument is a
// message on standard error and exit status 2, and so is a worker thread
// of the census that cannot be started. Qt's own options
// (-platform, -style ...) pass through to the application object.
#pragma once

#include <cstdint>
#include <optional>

struct CommandLineOutcome {
    // Set when the program ends here, with this status: help, version, a
    // census run, or a bad argument.
    std::optional<int> exitStatus;
    // `--deal N`: the deal to play as soon as the window is up.
    std::optional<std::uint32_t> startDeal;
};

// Reads argv; runs the census when asked. Uses a core application object
// of its own, which is gone again when it returns.
CommandLineOutcome RunCommandLine(int argc, char* argv[]);
