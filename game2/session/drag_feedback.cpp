// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/session/drag_feedback.h"

#include "game2/core/moves.h"
#include "game2/session/card_text.h"

using game2::DropFit;
using game2::PlaceDrop;
using game2::PlaceDropKind;
using game2::PlaceKind;
using game2::Selection;
using game2::TargetKind;

DragFeedback::DragFeedback(const game2::Table& table, const game2::SettingsFields& settings, GameView& view)
    : table_(table), settings_(settings), view_(view)
{
}

bool DragFeedback::ArrowOnTheWayTo(game2::Place place) const
{
    // Free Rooms other than this place, and Columns before it, each set the
    // arrow as the feedback passes over them on its way to this place.
    if (place.kind == PlaceKind::Column && place.index > 0)
        return true;
    if (!game2::RoomTakes(table_.SelectedCard))
        return false;
    for (int r = 0; r < game2::RoomCount; ++r)
        if (!table_.Rooms[r].occupied && !(place.kind == PlaceKind::Room && place.index == r) &&
            (place.kind != PlaceKind::Room || r < place.index))
            return true;
    return false;
}

void DragFeedback::ShowTarget(DropPreview& preview, PreviewPointer pointer, int cards, const QString& target,
                              const QString& targetCard)
{
    preview.pointer = pointer;
    preview.showsTarget = true;
    if (settings_.TransferInfo) {
        view_.SetStatusText(StatusPanel::Left, QString("Cards ready for transfer: %1").arg(cards));
        view_.SetStatusText(StatusPanel::Centre, target);
        view_.SetStatusText(StatusPanel::Right, targetCard);
    }
}

DropPreview DragFeedback::Over(game2::Place place, game2::TransferTrace* trace)
{
    DropPreview preview;
    if (!table_.GameRunning)
        return preview;
    if (table_.SelectState == Selection::None) {
        preview.pointer = PreviewPointer::Arrow;
        return preview;
    }
    if (ArrowOnTheWayTo(place))
        preview.pointer = PreviewPointer::Arrow;

    const PlaceDrop drop = game2::JudgeDropOn(table_, place, trace);
    if (drop.kind == PlaceDropKind::SelectedCard)
        return preview;
    // Over an occupied Room, or a Room while an Ace is held, or off the
    // places: nothing is there to drop on.
    if (drop.kind == PlaceDropKind::Nothing || place.kind == PlaceKind::None) {
        preview.pointer = PreviewPointer::Arrow;
        return preview;
    }
    PreviewTarget(preview, place, drop);
    return preview;
}

void DragFeedback::PreviewTarget(DropPreview& preview, game2::Place place, const game2::PlaceDrop& drop)
{
    const game2::DropVerdict& v = drop.verdict;
    const int n = place.index + 1;
    switch (drop.target.kind) {
    case TargetKind::FreeRoom:
        if (v.fit == DropFit::Fits)
            ShowTarget(preview, PreviewPointer::LargeUp, v.cards, QString("Target is free Room number %1").arg(n),
                       "Target card: none");
        break;
    case TargetKind::Column: {
        if (v.cards == 0)
            break;
        const int last = game2::LastSlot(table_, place.index);
        if (v.fit == DropFit::Fits)
            ShowTarget(preview, PreviewPointer::LargeDown, v.cards, QString("Target is Column number %1").arg(n),
                       "Target card is " + CardText(table_.Columns[place.index].card[last]));
        else if (v.overCapacity)
            preview.pointer = PreviewPointer::Arrow;
        break;
    }
    case TargetKind::EmptyColumn:
        // The feedback names the whole run the Column would take; the cut to
        // the free places comes with the drop.
        if (v.cards != 0)
            ShowTarget(preview, PreviewPointer::LargeUp, v.measured, QString("Target is empty Column number %1").arg(n),
                       "Target card: none");
        break;
    case TargetKind::Pile:
        // Every Column before the Piles set the arrow already.
        preview.pointer = PreviewPointer::Arrow;
        if (v.fit == DropFit::Fits) {
            // An empty Pile has no top card to name.
            const game2::PlaceRec& pile = table_.Piles[place.index];
            ShowTarget(preview, PreviewPointer::LargeUp, v.cards, QString("Target is Pile number %1").arg(n),
                       pile.occupied ? "Target card is " + CardText(pile.card) : QString("Target card: none"));
        }
        break;
    }
}
