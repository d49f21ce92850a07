// SPDX-License-Identifier: GPL-3.0-or-later
// The player's moves, whatever named the places: picking a card up,
// dropping it on a place, undo, and the show-moves mode.
//
// The core judges a drop on a place (JudgeDropOn) and carries it out
// (CarryOutDrop); the session asks the player where the move needs an
// answer, and reports the move.
#include "game2/session/game_session.h"

#include "game2/core/auto_transfer.h"
#include "game2/core/moves.h"
#include "game2/session/card_text.h"
#include "platform/application.h"

#include <algorithm>

using game2::DropFit;
using game2::MoveResult;
using game2::PlaceDrop;
using game2::PlaceDropKind;
using game2::PlaceKind;
using game2::Selection;
using game2::TargetKind;

StatusPanel GameSession::ReportPanel(game2::MoveKind kind)
{
    return kind == game2::MoveKind::RoomToFreeRoom || kind == game2::MoveKind::DeckToFreeRoom ? StatusPanel::Centre
                                                                                              : StatusPanel::Right;
}

void GameSession::TouchLock(LockCode code)
{
    HeldTableLock lock(lock_, code, LockApplies(), [this, code] { TouchLock(code); });
}

void GameSession::PickUp(const PlaceFinder& find)
{
    HeldTableLock lock(lock_, LockCode::MouseDown, LockApplies(), [this, find] { PickUp(find); });
    if (lock.Busy())
        return;
    RequestPass();
    if (!table_.GameRunning || table_.SelectState != Selection::None)
        return;
    const game2::Place place = find(table_);
    Selection kind = Selection::None;
    if (place.kind == PlaceKind::Column)
        kind = Selection::Column;
    else if (place.kind == PlaceKind::Room)
        kind = Selection::Room;
    else
        return;
    const bool hasCard = kind == Selection::Column
        ? place.index >= 0 && place.index < game2::ColumnCount && game2::LastSlot(table_, place.index) >= 0
        : place.index >= 0 && place.index < game2::RoomCount && table_.Rooms[place.index].occupied;
    if (!hasCard)
        return;

    // No undo while a card is held; the core takes the undo copy before it
    // marks the card.
    flags_.UndoEnabled = false;
    if (!game2::SelectCard(table_, kind, place.index))
        return;

    // Drawn on the window at once; the drawing shows itself.
    const int card = table_.SelectedCard;
    if (kind == Selection::Column) {
        const game2::ColumnRec& column = table_.Columns[place.index];
        drawing_.DrawPlaceOnWindow(game2::DrawMode::Selected, card, column.x[table_.SelectedSlot],
                                   column.y[table_.SelectedSlot]);
    } else {
        const game2::PlaceRec& room = table_.Rooms[place.index];
        drawing_.DrawPlaceOnWindow(game2::DrawMode::Selected, card, room.x, room.y);
    }

    // A new selection always gets a fresh panel header naming it.
    panel_.ForgetTarget();

    if (settings_.TransferInfo) {
        view_.SetStatusText(StatusPanel::Left, "Card selected: " + CardText(card));
        panel_.SetInfoShown(true);
    }

    // The table keeps the mouse for the whole life of the selection, so a
    // release outside the window is seen too.
    releaseCount_ = 0;
    drawing_.HoldPointer();
}

DropPreview GameSession::Preview(game2::Place place)
{
    const bool isColumn = place.kind == PlaceKind::Column;
    return feedback_.Over(place, isColumn ? panel_.Trace() : nullptr);
}

void GameSession::FinishSelection(HeldTableLock& lock, bool moved)
{
    // A hint looked for on the table before the move is of no use now; the
    // automatic transfers that may follow the move are due.
    if (moved) {
        help_.Cancel();
        passDue_ = true;
    }
    drawing_.SelectionEnded();
    RepaintTable();
    lock.Release();
    shownCardsLeft_ = 0;
    table_.SelectState = Selection::None;
    flags_.UndoEnabled = moved ? table_.UndoSaved : false;
    flags_.PanelRedraw = true;
    drawing_.SelectionSettled();
}

void GameSession::CarryOut(HeldTableLock& lock, game2::DropTarget target, int cards)
{
    // The history keeps the move with the table it was made on.
    const game2::TablePosition before = game2::PositionOf(table_);
    const game2::Place from = table_.SelectState == Selection::Room ? game2::RoomPlace(table_.SelectedPlace)
                                                                    : game2::ColumnPlace(table_.SelectedPlace);
    const game2::MoveOutcome outcome = game2::CarryOutDrop(table_, layout_, target, cards);
    if (outcome.result == MoveResult::NotAllowed)
        return;
    if (outcome.result == MoveResult::Moved)
        undoHistory_.Record({before, {from, game2::TargetPlace(target), cards}});
    if (outcome.result == MoveResult::RefusedCapacity) {
        // A box needs the mouse: the table lets it go before it is shown.
        drawing_.FreePointer();
        view_.ShowBox(QString("Number of cards permitted to move: only %1.").arg(outcome.capacity),
                      platform::ApplicationTitle, platform::MsgIcon::Information);
    } else if (settings_.TransferInfo) {
        view_.SetStatusText(ReportPanel(outcome.kind), QString::fromStdString(outcome.statusText));
    }
    if (outcome.result == MoveResult::Moved)
        ++movesMade_;
    FinishSelection(lock, outcome.result == MoveResult::Moved);
}

void GameSession::Drop(const PlaceFinder& find)
{
    HeldTableLock lock(lock_, LockCode::MouseUp, LockApplies(), [this, find] { Drop(find); });
    if (lock.Busy())
        return;
    RequestPass();
    if (!table_.GameRunning || table_.SelectState == Selection::None)
        return;
    const game2::Place place = find(table_);
    const bool toColumn = place.kind == PlaceKind::Column;
    const PlaceDrop drop = game2::JudgeDropOn(table_, place, toColumn ? panel_.Trace() : nullptr);
    switch (drop.kind) {
    case PlaceDropKind::Nothing: return;
    case PlaceDropKind::SelectedCard:
        // The release of the selecting click keeps the card; the next one on
        // it puts it back.
        if (++releaseCount_ >= 2) {
            game2::Deselect(table_);
            FinishSelection(lock, false);
        }
        return;
    case PlaceDropKind::Target: break;
    }
    const game2::DropVerdict& v = drop.verdict;
    switch (drop.target.kind) {
    case TargetKind::FreeRoom:
    case TargetKind::Pile:
        if (v.fit == DropFit::Fits)
            CarryOut(lock, drop.target, v.cards);
        return;
    case TargetKind::Column:
        if (v.cards == 0)
            return;
        panel_.Clear(false);
        CarryOut(lock, drop.target, v.cards);
        return;
    case TargetKind::EmptyColumn: {
        if (v.cards == 0)
            return;
        panel_.Clear(false);
        int cards = v.cards;
        if (v.askMoreThanOne) {
            drawing_.FreePointer();
            if (!view_.Ask("Move more than one card ?", " Transfer to empty Column"))
                cards = 1;
        }
        CarryOut(lock, drop.target, cards);
        return;
    }
    }
}

void GameSession::PutBack()
{
    HeldTableLock lock(lock_, LockCode::MouseUp, LockApplies(), [this] { PutBack(); });
    if (lock.Busy())
        return;
    RequestPass();
    if (!table_.GameRunning || table_.SelectState == Selection::None)
        return;
    game2::Deselect(table_);
    FinishSelection(lock, false);
}

void GameSession::Undo()
{
    // No undo while a card is held, even before the command shows it.
    if (table_.SelectState != Selection::None)
        return;
    // A step back through the history waits for the table to stand still.
    if (settings_.UndoAll) {
        AskHistoryStep(false);
        return;
    }
    LandCard();
    // The core puts the copy back and holds the automatic transfer, so the
    // restored cards are not sent up again at once.
    if (!game2::RestoreUndoCopy(table_))
        return;
    undoHistory_.Forget();
    // The move taken back no longer counts.
    movesMade_ = std::max(0, movesMade_ - 1);
    help_.Cancel();
    flags_.UndoEnabled = false;
    panel_.Clear(false);
    RepaintTable();
    RequestPass();
}

void GameSession::ToggleShowMoves()
{
    LandCard();
    if (panel_.DetailsShown())
        return;
    RequestPass();
    flags_.ShowMoves = !flags_.ShowMoves;
    if (flags_.ShowMoves) {
        CheckNextMoves();
        return;
    }
    drawing_.ResetInfoPanel();
    for (bool& changed : table_.ColumnChanged)
        changed = true;
    RepaintTable();
}

void GameSession::Hint()
{
    LandCard();
    if (table_.GameRunning)
        help_.Hint(table_);
}
