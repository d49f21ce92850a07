// SPDX-License-Identifier: GPL-3.0-or-later
// A game kept over a restart ("&Keep Game on Exit"), and its written form.
//
// The text is a first line that names it, then one named field a line,
// `Name=value`, in any order:
//
//   Tarvola kept game
//   Format=1
//   Deal=12345
//   PlayingTime=83.250          seconds played so far
//   MovesMade=17                the player's moves, less those taken back
//   PileSuits=HDSC              the suit of Pile 1 to 4 in this game
//   DeepestSlot=7
//   Table=<position>
//   UndoSteps=2                 then Undo1..Undo2, the first move first
//   Undo1=<move> <position>
//   RedoSteps=1                 then Redo1.., the next to play again first
//   Redo1=<move> <position>
//
// A position is `c1/c2/.../c8 rooms piles complete next left held`: each
// Column's cards from its first dealt, each card two characters (rank
// A23456789TJQK, suit HDSC), the four Rooms and the Piles' top cards with
// `--` for none, thirteen 0/1 rank-complete marks, NextRank, the cards
// left and 1 when the automatic transfer is held. A move is
// `C3-R1/1`: from Column 3 to Room 1, one card (C Column, R Room, P Pile).
//
// A reader takes a file of its own format number or an older one and skips
// fields it does not know, so a later version can add a field without a
// new number (MovesMade came so: a file without it reads as 0 moves); a
// change that older readers must not misread takes a new number, which
// they refuse.
#pragma once

#include "game2/core/move_history.h"
#include "game2/core/table_position.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game2 {

inline constexpr const char* KeptGameTitle = "Tarvola kept game";
constexpr int KeptGameFormat = 1;

struct KeptGame {
    std::uint32_t deal = 0;
    double playingSeconds = 0.0;
    int movesMade = 0;
    int pileSuits[PileCount] = {DefaultPileSuits[0], DefaultPileSuits[1], DefaultPileSuits[2], DefaultPileSuits[3]};
    int deepestSlot = 0;
    TablePosition table;
    std::vector<HistoryStep> undo; // the first move first
    std::vector<HistoryStep> redo; // the next move to play again last, as MoveHistory::Undone
};

std::string KeptGameText(const KeptGame& game);

struct KeptGameReading {
    std::optional<KeptGame> game;
    std::string fault; // with no game: what is wrong, in words for the player
};

// Reads and checks everything: the title, the format, every field, every
// position a legal table of a game in play and every move one the rules
// allow from its position. `layout` places the cards for that check.
KeptGameReading ReadKeptGame(std::string_view text, const CardLayout& layout);

} // namespace game2
