// SPDX-License-Identifier: GPL-3.0-or-later
// One finished game as a line of the history file, and back: comma
// separated, with a header line, so that a person and a spreadsheet read
// it as it is.
//
//   date_time,deal,result,playing_seconds,moves
//   2026-05-01T14:03:07+02:00,4242,won,307,85
//
// The date and time is the local time with its offset from UTC (ISO 8601);
// the result is "won" or "lost"; the playing time is in whole seconds and
// the moves are the player's own (the automatic transfers are not counted).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <cstdint>
#include <optional>

namespace stats1 {

struct FinishedGame {
    QDateTime when; // when the result was recorded, with its UTC offset
    std::uint32_t deal = 0;
    bool won = false;
    int seconds = 0; // playing time
    int moves = 0;   // the player's moves, less those taken back
    bool operator==(const FinishedGame&) const = default;
};

// The file's first line, without its newline.
inline constexpr char HistoryHeader[] = "date_time,deal,result,playing_seconds,moves";

// The longest line a game can take; anything longer is no game of ours.
inline constexpr int MaxHistoryLineLength = 128;

// The game's line, with its newline.
QByteArray HistoryLine(const FinishedGame& game);

// What a line of the file holds, without its newline.
enum class LineKind { Game, Blank, Header, Damaged };
struct ParsedLine {
    LineKind kind = LineKind::Damaged;
    FinishedGame game; // for LineKind::Game
};

// Reads a line: five fields, a date with its offset, whole numbers that fit
// (a deal up to 4294967295), "won" or "lost". A trailing carriage return
// (a file saved by a spreadsheet) is allowed. Anything else is damaged.
ParsedLine ParseHistoryLine(QByteArrayView line);

} // namespace stats1
