// SPDX-License-Identifier: GPL-3.0-or-later
// The drag feedback while a card is held: what a drop on a place would do,
// named in the status bar, and the pointer the table shows over it.
#pragma once

#include "game2/core/moves.h"
#include "game2/core/place.h"
#include "game2/core/settings_fields.h"
#include "game2/core/table.h"
#include "game2/core/transfer_trace.h"
#include "game2/session/game_view.h"

#include <QString>

// What the drag feedback over a place shows.
enum class PreviewPointer { Unchanged, Arrow, LargeUp, LargeDown };
struct DropPreview {
    PreviewPointer pointer = PreviewPointer::Unchanged;
    bool showsTarget = false; // the place is a target: its rectangle holds the feedback
};

class DragFeedback {
public:
    DragFeedback(const game2::Table& table, const game2::SettingsFields& settings, GameView& view);

    // The feedback over `place`: the status texts now (with the transfer
    // information on), the pointer to show. A Column's measuring is
    // explained to `trace` when there is one.
    DropPreview Over(game2::Place place, game2::TransferTrace* trace);

private:
    // A free Room or a Column passed over on the way to `place` shows the
    // arrow.
    bool ArrowOnTheWayTo(game2::Place place) const;
    void PreviewTarget(DropPreview& preview, game2::Place place, const game2::PlaceDrop& drop);
    // A target shows its pointer and names itself.
    void ShowTarget(DropPreview& preview, PreviewPointer pointer, int cards, const QString& target,
                    const QString& targetCard);

    const game2::Table& table_;
    const game2::SettingsFields& settings_;
    GameView& view_;
};
