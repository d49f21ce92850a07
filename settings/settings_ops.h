// Loading the settings at start-up and recording each group of them.
//
// Each operation opens the settings key, reads or writes its values in a
// fixed order and releases the key. The values an operation writes reach
// the file together (SettingsStore::StartGroup), so a program killed while
// recording leaves either the whole group or none of it, never a streak
// that disagrees with the totals or a first run's file without all
// sixteen values. Failures are thrown as SettingsError
// (see settings_store.h) naming the value concerned.
#pragma once

#include "game2/core/settings_fields.h"
#include "settings/settings_store.h"

namespace game2 {

// The settings key of the game.
inline constexpr const char* SettingsKeyPath = "Software\\Projects\\Zuvuvoz2.0";

// Reads all sixteen values into `fields`. When the key does not exist yet
// (first run), fills `fields` with the defaults and writes all sixteen
// values. Hand-edited values that would upset the game are made safe in
// memory only: the speed is clamped into 1..10 and a Pile suit order that
// is not a permutation of 0..3 becomes 0, 1, 2, 3. The card size fields are
// left to the caller. On failure `fields` is left unchanged.
void LoadSettings(SettingsFields& fields);

// "TimeDisplay", "TransferInfo", "TransferDetails", "ShowPicture".
void SaveDisplayOptions(const SettingsFields& fields);
// "SWBmpPath".
void SaveBitmapPath(const SettingsFields& fields);
// "PileSuit 0" .. "PileSuit 3".
void SavePileSuits(const SettingsFields& fields);
// "SpeedSlider".
void SaveSpeed(const SettingsFields& fields);
// "Games Won", "Games Lost", "Streak Type", "Streak Wins", "Streak Losses".
void SaveResults(const SettingsFields& fields);

} // namespace game2
