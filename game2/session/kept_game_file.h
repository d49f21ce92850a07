// SPDX-License-Identifier: GPL-3.0-or-later
// The kept game's file beside the settings file: written whole or not at
// all, and taken up once at the next start.
//
// A write goes to a new file in the same folder, reaches the disk and only
// then takes the kept game's name (QSaveFile), and the folder is synced
// after it: a program killed while keeping leaves the earlier file whole,
// or none, never half a file under the name. Reading checks everything
// (kept_game.h); a file that fails is renamed aside, never deleted.
#pragma once

#include "game2/core/kept_game.h"

#include <QString>

#include <optional>

// "Zuvuvoz2.0.kept-game" beside the settings file.
QString KeptGameFilePath();

// Writes `game` to `path`; the reason in words when it could not be
// written (the file under `path` is then as it was).
std::optional<QString> WriteKeptGameFile(const QString& path, const game2::KeptGame& game);

// The largest kept game file read: a history of MostSteps moves is far
// smaller.
constexpr qint64 LargestKeptGameFile = 16 * 1024 * 1024;

struct KeptGameTaken {
    std::optional<game2::KeptGame> game; // the game to play on
    QString message;                     // what the player is to be told; empty when nothing
};

// Takes up the kept game at `path`: no file is no game and no message; a
// file that reads and checks is the game, and is removed so that it is
// taken up only once; any other is refused with a message that says why
// and where the file went (renamed to "<path>.damaged", or left where it
// is when it cannot be renamed).
KeptGameTaken TakeKeptGameFile(const QString& path, const game2::CardLayout& layout);
