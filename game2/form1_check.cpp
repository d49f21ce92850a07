// The next-move check after every change on the table, the show-moves
// mode that draws its findings under the table, and the verdict that no
// move is left.
#include "game2/form1.h"

#include "game2/core/next_moves.h"

#include <QPushButton>

void TForm1::CheckNextMoves()
{
    HeldTableLock lock(lock_, LockCode::NextMoveCheck, TableLockApplies());
    const game2::NextMoveCheck check = game2::ScanNextMoves(table_);
    // While the player holds a card everything stays as the last check left it.
    if (check.cardHeld)
        return;

    flags_.FoundRoomToPile = check[game2::MoveCategory::RoomToPile].found;
    flags_.FoundRoomToDeck = check[game2::MoveCategory::RoomToDeck].found;
    flags_.FoundDeckToPile = check[game2::MoveCategory::DeckToPile].found;
    flags_.FoundColumnToColumn = check[game2::MoveCategory::ColumnToColumn].found;

    bool drawn = false;
    if (flags_.ShowMoves) {
        if (flags_.PanelRedraw) {
            panel_.DrawMovesFrame();
            flags_.PanelRedraw = false;
            drawn = true;
        }
        drawn = panel_.DrawMoves(check) || drawn;
    }

    if (check.gameOver) {
        flags_.MovesLeft = false;
        flags_.CheckActive = false;
        flags_.UndoEnabled = false;
        flags_.FinishEnabled = false;
        undoBtn1_->setEnabled(false);
    }

    // A panel that shows the same as before needs no copy to the window.
    if (drawn)
        panel_.Show();
}

void TForm1::ToggleShowMoves()
{
    if (panel_.DetailsShown())
        return;
    flags_.ShowMoves = !flags_.ShowMoves;
    if (flags_.ShowMoves) {
        CheckNextMoves();
        return;
    }
    ResetInfoPanel(geometry_.InfoPanelLeft, geometry_.InfoPanelTop);
    for (bool& changed : table_.ColumnChanged)
        changed = true;
    FormPaint();
}
