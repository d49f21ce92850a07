// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the settings at start-up and recording each group of them.
//
// Each operation opens the settings key, reads or writes its values in a
// fixed order and releases the key. The values an operation writes reach
// the file together (SettingsStore::StartGroup), so a program killed while
// recording leaves either the whole group or none of it, never a streak
// that disagrees with the totals or a first run's file without all
// sixteen values. Failures are thrown as SettingsError
// (see settings_store.h) naming the value concerned.
//
// More than one copy of the game may run on one settings file. Every write
// holds the file's lock (SettingsLock) and puts only its own group into
// the file as it is on disk at that moment, so each group stands as its
// last writer recorded it. The result counters are not written from this
// copy's memory but recorded as a change (a game won, a game lost, the
// statistics wiped) to the counters the file holds at that moment, so the
// games of every copy are counted.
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
// "WinnableOnly" (1 or 0), a value of its own; a file without it reads as 0.
void SaveWinnableOnly(const SettingsFields& fields);
// "UndoAll" and "KeepGame" (1 or 0), each a value of its own, as
// "WinnableOnly" is.
void SaveUndoAll(const SettingsFields& fields);
void SaveKeepGame(const SettingsFields& fields);
// "Games Won", "Games Lost", "Streak Type", "Streak Wins", "Streak Losses",
// as they are in `fields`.
void SaveResults(const SettingsFields& fields);

// A change of the five result counters.
using ResultsChange = void (*)(SettingsFields&);

// Records `change`: holding the file's lock, reads the five counters as the
// file holds them now, applies to them the changes of this process that
// have not reached the file yet and then `change`, and writes them
// ("Games Won" .. "Streak Losses"). The counters in `fields` become what
// was written; the other fields are not touched.
// When the counters in the file cannot be read (a value missing or edited
// into something that is not a number), they are taken from `fields`, as
// this copy last knew them, and the write puts them right. When the write
// fails, `fields` holds the counters with the change applied all the same,
// the change is kept for the next recording of this process, and
// "Failed to set data for 'Games Won'" is thrown.
void RecordResults(SettingsFields& fields, ResultsChange change);

// The five counters in `fields` as the file holds them now, with this
// process's changes that have not reached the file yet applied. False, and
// `fields` unchanged, when the file's counters cannot be read.
bool ReadResults(SettingsFields& fields);

} // namespace game2
