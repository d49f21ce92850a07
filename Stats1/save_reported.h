// SPDX-License-Identifier: GPL-3.0-or-later
// Delete's clearing of the five result counters, with the player told of a
// failure.
#pragma once

#include "game2/core/settings_fields.h"

class QWidget;

namespace stats1 {

// Clears "Games Won", "Games Lost", "Streak Type", "Streak Wins" and
// "Streak Losses" on the counters as the settings file holds them now
// (game2::RecordResults). When the file cannot be written the store's
// message (e.g. "Failed to set data for 'Games Won'") is shown in a box
// owned by `owner` and false comes back; `stored` holds the zeros all the
// same, and the next recording writes them. Nothing is thrown.
bool ClearStoredReported(game2::SettingsFields& stored, QWidget* owner);

} // namespace stats1
