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

} // namespace stats1
