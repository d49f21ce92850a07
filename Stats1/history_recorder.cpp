// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stats1/history_recorder.h"

#include "Stats1/history_file.h"

namespace stats1 {

std::optional<QString> HistoryRecorder::Record(const FinishedGame& game)
{
    const QString path = HistoryFilePath();
    const std::optional<QString> error = AppendToHistory(path, game);
    if (!error) {
        // A success re-arms the message, so the first failure after it is told again.
        failureTold_ = false;
        return std::nullopt;
    }
    // Failures after one already told stay silent, and the game goes on.
    if (failureTold_)
        return std::nullopt;
    failureTold_ = true;
    return HistoryWriteFailureText(path, *error);
}

QString HistoryWriteFailureText(const QString& path, const QString& reason)
{
    return QStringLiteral("Failed to add the game to the history file '%1': %2.").arg(path, reason);
}

} // namespace stats1
