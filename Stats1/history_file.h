// SPDX-License-Identifier: GPL-3.0-or-later
// The history file of finished games: where it lies, appending a game
// safely, reading it back with damaged lines skipped, and emptying it.
//
// It lies in the user's data folder, $XDG_DATA_HOME/tarvola/history.csv
// (~/.local/share/tarvola/history.csv when XDG_DATA_HOME is not set), never
// in the settings file. Each game is appended by one write() of its whole
// line to the file opened with O_APPEND, so copies of the game running at
// once never mix their lines, and a crash can at worst leave the last line
// torn: earlier lines are never written again.
#pragma once

#include "Stats1/history_line.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace stats1 {

// $XDG_DATA_HOME (when set to an absolute path) or ~/.local/share, then
// "tarvola/history.csv"; read anew at each call.
QString HistoryFilePath();

// Appends the game's line to the file, making the folder and the file
// (with its header line) when they are missing. A file whose last line is
// torn gets a newline before the game's line, in the same write. Nothing
// comes back on success; otherwise the system's reason.
std::optional<QString> AppendToHistory(const QString& path, const FinishedGame& game);

// Empties the file (a missing file is empty already).
std::optional<QString> ClearHistory(const QString& path);

// At most this much of the end of the file is read: the newest games.
inline constexpr qint64 MaxHistoryRead = 1024 * 1024;

struct HistoryReading {
    std::vector<FinishedGame> games; // in the file's order, oldest first
    int damaged = 0;                 // lines skipped
    bool cut = false;                // the file is larger than what was read
    bool empty = true;               // the file is missing or holds no byte
    std::optional<QString> error;    // the file is there but cannot be read
};

// Reads the file, or its last `maxBytes` (from the first whole line on).
// A folder, a pipe or a device in its place is an error, never a wait.
HistoryReading ReadHistory(const QString& path, qint64 maxBytes = MaxHistoryRead);

// The best playing time of the wins of each deal among `games`.
std::map<std::uint32_t, int> BestWins(const std::vector<FinishedGame>& games);

} // namespace stats1
