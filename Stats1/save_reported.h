// SPDX-License-Identifier: GPL-3.0-or-later
// Recording the five result counters with the player told of a failure.
#pragma once

#include "game2/core/settings_fields.h"

class QWidget;

namespace stats1 {

// Writes "Games Won", "Games Lost", "Streak Type", "Streak Wins" and
// "Streak Losses" to the settings file. When the file cannot be written the
// store's message (e.g. "Failed to set data for 'Games Won'") is shown in a
// box owned by `owner` and false comes back; the counters in memory keep
// their values and nothing is thrown.
bool SaveResultsReported(const game2::SettingsFields& stored, QWidget* owner);

// A finished game or Delete, counted for this run and recorded on the
// counters as the settings file holds them now (game2::RecordResults), so
// that the games another copy of the game recorded meanwhile stay counted.
// `stored` then holds what the file holds. A failure is shown and told as
// by SaveResultsReported; `stored` holds the counters with the game (or the
// zeros) all the same, and the next recording writes them.
bool RecordWinReported(game2::SettingsFields& stored, int& sessionWon, QWidget* owner);
bool RecordLossReported(game2::SettingsFields& stored, int& sessionLost, QWidget* owner);
// Delete: the stored counters cleared, reported as above.
bool ClearStoredReported(game2::SettingsFields& stored, QWidget* owner);

} // namespace stats1
