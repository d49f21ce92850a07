// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps two games in turn in the file named on the command line, with the
// program's own write, until it is killed. Each game has a long history,
// so that a write takes long enough for a kill to land in its middle.
//
//   kept_game_crash_driver FILE [MOVES]     prints "ready" after the first write
#include "tests/session/kept_game_crash_games.h"

#include "game2/session/kept_game_file.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const std::size_t moves = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 3000;
    const game2::KeptGame games[2] = {tests::CrashGame(1, moves), tests::CrashGame(2, moves)};
    for (unsigned n = 0;; ++n) {
        if (const std::optional<QString> error = WriteKeptGameFile(QString::fromLocal8Bit(argv[1]), games[n % 2])) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
        if (n == 0) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
