// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game as far as its history goes: appends COUNT finished
// games, deals FIRST, FIRST+1, ..., to the history file at PATH, as fast as
// it can. The append test runs two at once on one file.
//
// Usage: history_append_driver PATH FIRST COUNT; exit status 1 when an
// append failed.
#include "Stats1/history_file.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: history_append_driver PATH FIRST COUNT\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const unsigned long first = std::strtoul(argv[2], nullptr, 10);
    const unsigned long count = std::strtoul(argv[3], nullptr, 10);
    stats1::FinishedGame game;
    game.when = QDateTime::fromSecsSinceEpoch(1765500000).toOffsetFromUtc(3600);
    for (unsigned long i = 0; i < count; ++i) {
        game.deal = static_cast<std::uint32_t>(first + i);
        game.won = i % 2 == 0;
        game.seconds = static_cast<int>(i % 4000);
        game.moves = static_cast<int>(i % 300);
        if (const auto error = stats1::AppendToHistory(path, game)) {
            std::fprintf(stderr, "append %lu: %s\n", i, qPrintable(*error));
            return 1;
        }
    }
    return 0;
}
