// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a solver's line through the core's own move path, as the window
// does: SelectCard, JudgeDrop, CarryOutDrop (with the answer to "Move more
// than one card ?" the move names), the selection ended, and then the
// automatic transfer step by step while it is not held, until a step does
// nothing or the game is won. Between moves the next-move check must not
// end the game.
#pragma once

#include "game2/core/auto_transfer.h"
#include "game2/core/moves.h"
#include "game2/core/next_moves.h"
#include "game2/solver/solver_move.h"

#include <string>
#include <vector>

namespace game2::solver::testing {

// What kinds of move a replay went through, so that a test can tell it
// checked the answers Yes and No, the Rooms and the Piles.
struct ReplayCounts {
    int yes = 0; // several cards into an empty Column
    int no = 0;  // one card into an empty Column where Yes would move more
    int fromRoom = 0;
    int toRoom = 0;
    int toPile = 0;
    int severalOntoColumn = 0;
};

// "" when the line wins the game on `t`; otherwise what went wrong first.
// A line read back from tokens names no Pile and no card count onto an
// occupied Column; the solver's own moves name both, and they must agree
// with the core's verdict.
inline std::string ReplayToWin(Table t, const std::vector<SolverMove>& line, bool fromTokens = false,
                               ReplayCounts* counts = nullptr)
{
    const CardLayout layout;
    TransferAll(t);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const SolverMove& m = line[i];
        const std::string at = "move " + std::to_string(i + 1) + " (" + FormatMove(m) + "): ";
        if (IsWon(t))
            return at + "the game was already won";
        if (ScanNextMoves(t).gameOver)
            return at + "the next-move check ended the game";
        const Selection kind = m.fromKind == PlaceKind::Room ? Selection::Room : Selection::Column;
        if (!SelectCard(t, kind, m.from))
            return at + "nothing to pick up";

        DropTarget target;
        DropVerdict verdict;
        switch (m.toKind) {
        case PlaceKind::Room:
            target = {TargetKind::FreeRoom, m.to};
            verdict = JudgeDrop(t, target);
            break;
        case PlaceKind::Pile:
            // A written move names no Pile: the first that takes the card.
            for (int p = 0; p < PileCount; ++p) {
                if (m.to != AnyPile && m.to != p)
                    continue;
                target = {TargetKind::Pile, p};
                verdict = JudgeDrop(t, target);
                if (verdict.fit == DropFit::Fits)
                    break;
            }
            break;
        case PlaceKind::Column:
            target = {LastSlot(t, m.to) < 0 ? TargetKind::EmptyColumn : TargetKind::Column, m.to};
            if (!fromTokens && m.toEmptyColumn != (target.kind == TargetKind::EmptyColumn))
                return at + "the move and the table disagree on whether the Column is empty";
            verdict = JudgeDrop(t, target);
            break;
        }
        if (verdict.fit != DropFit::Fits)
            return at + "the drop does not fit";
        int cards = verdict.cards;
        if (target.kind == TargetKind::EmptyColumn) {
            // Yes moves the judged count, No one card.
            if (m.cards > 1 && m.cards != verdict.cards)
                return at + "Yes would move " + std::to_string(verdict.cards) + " cards";
            cards = m.cards > 1 ? verdict.cards : 1;
        } else if (m.cards != verdict.cards && !(fromTokens && m.cards == 1)) {
            return at + "the Column takes " + std::to_string(verdict.cards) + " cards";
        }
        if (counts) {
            counts->yes += target.kind == TargetKind::EmptyColumn && cards > 1;
            counts->no += target.kind == TargetKind::EmptyColumn && cards == 1 && verdict.cards > 1;
            counts->fromRoom += kind == Selection::Room;
            counts->toRoom += target.kind == TargetKind::FreeRoom;
            counts->toPile += target.kind == TargetKind::Pile;
            counts->severalOntoColumn += target.kind == TargetKind::Column && cards > 1;
        }
        const MoveOutcome outcome = CarryOutDrop(t, layout, target, cards);
        if (outcome.result != MoveResult::Moved)
            return at + "the core did not carry it out";
        t.SelectState = Selection::None;
        TransferAll(t);
    }
    if (!IsWon(t))
        return "the line ends with NextRank " + std::to_string(t.NextRank) + " and " + std::to_string(t.CardsLeft) +
            " cards left";
    return "";
}

} // namespace game2::solver::testing
