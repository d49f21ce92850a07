// SPDX-License-Identifier: GPL-3.0-or-later
// The playing time of a game: from its start to now as a fraction of a
// day, and as the status bar shows it.
#pragma once

#include <QString>

// "nn ':' ss" of the magnitude of a day fraction; whole hours dropped.
QString FormatPlayingTime(double dayFraction);

// GameStartTime - now as a day fraction, negative while a game runs, also
// for a game that went on past midnight.
double PlayingTimeBetween(double startTime, double now);

// The playing time in whole seconds, hours included (as far as a day
// fraction reaches): what the history of finished games records.
int PlayingSeconds(double dayFraction);
