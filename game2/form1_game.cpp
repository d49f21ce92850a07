// The game loop: one dealt game from its first pass to its end, and
// "&Finish game".
//
// The loop is nested inside "&New game": every other handler of the window
// runs from its event processing. Each pass handles the pending events and
// then runs its steps in a fixed order. A pass that moved nothing waits in
// the event loop for the next event or timer instead of polling, so a game
// that waits for the player costs no processor time.
#include "game2/form1.h"

#include "game2/core/moves.h"
#include "game2/table_area.h"
#include "platform/clock.h"
#include "platform/message_box.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

void TForm1::PlayGame()
{
    StartGamePlay();
    bool acted = true;
    while (table_.GameRunning && flags_.MovesLeft && table_.NextRank < 13) {
        QCoreApplication::processEvents(acted ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
        acted = RunGamePass();
    }
    EndGamePlay();
}

void TForm1::StartGamePlay()
{
    // 1. Nobody draws on the table any more.
    WaitTableLock();
    // 2.-3. The clock starts.
    gameStartTime_ = platform::TimeOfDay();
    SetStatusText(1, "Game started at " + platform::LongTimeText(gameStartTime_) + " hrs.");
    timer1_->start();
    // 4. No undo and no automatic transfer before the player's first move;
    // nothing on the Piles yet.
    game2::BeginGame(table_);
    game2::MarkAllChanged(table_);
    flags_.UndoEnabled = false;
    flags_.CheckActive = true;
    flags_.FinishEnabled = true;
    // 5. The transfer details or the next-move panel.
    ApplyPanelChoice();
    // 6. Moves are left until the check finds none.
    flags_.MovesLeft = true;
    flags_.FoundRoomToPile = {};
    flags_.FoundRoomToDeck = {};
    flags_.FoundDeckToPile = {};
    flags_.FoundColumnToColumn = {};
    // 7. The dealt table.
    table_.FullRepaint = true;
    FormPaint();
    // 8. The cards-left count is shown on the first pass.
    shownCardsLeft_ = 0;
    // 9. The arrow again, and the Undo button.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    tableArea_->setCursor(Qt::ArrowCursor);
    undoBtn1_->show();
    // 10. The side picture.
    if (settings_.ShowPicture)
        DrawSidePicture();
}

void TForm1::ApplyPanelChoice()
{
    if (settings_.TransferDetails) {
        panel_.SetDetailsShown(true);
        flags_.ShowMoves = false;
        showBtn1_->hide();
    } else {
        showBtn1_->show();
        flags_.PanelRedraw = true;
        timer2_->setInterval(2000);
        timer2_->start();
        ResetInfoPanel(geometry_.InfoPanelLeft, geometry_.InfoPanelTop);
    }
    flags_.ShowEnabled = !panel_.DetailsShown();
    flags_.PrefsChanged = false;
}

bool TForm1::RunGamePass()
{
    transferActed_ = false;
    // A handler among the events just run may have ended the game (closing
    // the window, "&Finish game"): nothing more moves on its table.
    if (!table_.GameRunning)
        return false;
    if (flags_.PrefsChanged)
        ApplyPanelChoice();
    if (!table_.AutoTransferHeld)
        TransferToPiles();
    if (flags_.CheckActive)
        CheckNextMoves();
    ApplyCommandStates();
    if (table_.CardsLeft != shownCardsLeft_) {
        shownCardsLeft_ = table_.CardsLeft;
        SetStatusText(0, QString(" Number of Cards left:  %1").arg(table_.CardsLeft));
    }
    if (lock_.Requester() != LockCode::None)
        ReportLockWait();
    return transferActed_;
}

void TForm1::EndGamePlay()
{
    WaitTableLock();
    if (table_.NextRank >= 13) {
        RecordWin();
        return;
    }
    if (flags_.MovesLeft)
        return; // ended from outside, which recorded the game already

    // No move left: the panel shows the final count before the game goes.
    if (!flags_.ShowMoves) {
        flags_.ShowMoves = true;
        ResetInfoPanel(geometry_.InfoPanelLeft, geometry_.InfoPanelTop);
        CheckNextMoves();
    }
    platform::ShowMessage(" No move left. Game finished.", " Game Control", MsgIcon::Information, MsgButtons::Ok,
                          this);
    RecordLoss();
    ClearTableAfterGame();
    GameStats1Click();
}

void TForm1::ClearTableAfterGame()
{
    table_.PaintSuspended = false;
    // A card still held (the game given up from the keyboard) goes with the
    // table, and so do the mouse capture and the drag feedback of its
    // selection.
    if (QWidget::mouseGrabber() == tableArea_)
        tableArea_->releaseMouse();
    SetTableCursor(TableCursorKind::Arrow);
    dragRect_ = QRect();
    game2::ClearTable(table_, geometry_.Cards);
    ResetInfoPanel(geometry_.InfoPanelLeft, geometry_.InfoPanelTop);
    table_.FullRepaint = true;
    FormPaint();
}

void TForm1::FinishGame1Click()
{
    if (!table_.GameRunning && !table_.GameDealt)
        return;
    if (platform::ShowMessage("End the current game ?", " Game Control", MsgIcon::None, MsgButtons::YesNo, this) !=
        MsgAnswer::Yes)
        return;
    RecordLoss();
    ClearTableAfterGame();
}
