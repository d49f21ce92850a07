// SPDX-License-Identifier: GPL-3.0-or-later
// Adds each finished game to the history file and says what to tell the
// player when that fails: once, not after every game, until an append
// succeeds again.
#pragma once

#include "Stats1/history_line.h"

#include <QString>

#include <optional>

namespace stats1 {

class HistoryRecorder {
public:
    // Appends the game to the file at HistoryFilePath(). On a failure the
    // message for the player comes back, the first time only: the game goes
    // on, and the lines already in the file stay as they are.
    std::optional<QString> Record(const FinishedGame& game);

private:
    bool failureTold_ = false;
};

// "Failed to add the game to the history file '<path>': <reason>."
QString HistoryWriteFailureText(const QString& path, const QString& reason);

} // namespace stats1
