// "&New game", the square end-game button, and handing a dealt game over.
#include "game2/form1.h"

#include "platform/clock.h"
#include "game2/core/deal.h"
#include "platform/message_box.h"
#include "game2/table_area.h"
#include "game2/core/table_state.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using game2::G;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

void TForm1::NewGame1Click()
{
    // 1. One game at a time.
    if (G.GameDealt) {
        platform::ShowMessage("Current game not finished yet.", " New Game Selection", MsgIcon::Information,
                              MsgButtons::Ok, this);
        return;
    }
    // 2. The hourglass until the dealt table is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // 3.-5. A fresh table; a suit order changed since the last deal shows now.
    G.DeepestSlot = 0;
    game2::ClearTable();
    for (int i = 0; i < game2::PileCount; ++i)
        G.EmptyPilePicture[i] = game2::EmptyPilePictureFor(G.PileSuit[i]);
    // 6.-8. Shuffle with the clock's seconds and deal.
    game2::RandomSeed(static_cast<std::uint32_t>(platform::CalendarSeconds()));
    G.GameDealt = game2::ShuffleCards();
    if (G.GameDealt)
        game2::DealCards();
    // 9. Play it.
    if (G.GameRunning)
        PlayGame();
}

void TForm1::PlayGame()
{
    // The dealt table is shown and the player takes over with the mouse.
    G.UndoSaved = false;
    G.UndoEnabled = false;
    G.AutoTransferHeld = true;
    G.PaintSuspended = false;
    DetailsShown = G.TransferDetails;
    ShownCardsLeft = 0;
    SetStatusText(0, QString(" Number of Cards left:  %1").arg(G.CardsLeft));
    G.FullRepaint = true;
    G.RoomsChanged = true;
    G.PilesChanged = true;
    for (int& changed : G.ColumnChanged)
        changed = 1;
    FormPaint();
    if (G.ShowPicture)
        DrawSidePicture();
    GameStartTime = platform::TimeOfDay();
    SetStatusText(1, "Game started at " + platform::LongTimeText(GameStartTime) + " hrs.");
    Timer1->start();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    TableArea->setCursor(Qt::ArrowCursor);
}

void TForm1::RecordLoss()
{
    // Ending a dealt game from outside: the clocks stop, the game is over
    // and its buttons go away.
    WaitTableLock();
    Timer1->stop();
    Timer2->stop();
    G.GameRunning = false;
    G.GameDealt = false;
    CheckActive = false;
    FinishEnabled = false;
    UndoBtn1->hide();
    ShowBtn1->hide();
}

void TForm1::BitBtn1Click()
{
    // 1. A game in play ends only on Yes, and then counts as lost.
    if (G.GameRunning || G.GameDealt) {
        if (platform::ShowMessage("End the current game ?", " Game Control", MsgIcon::None, MsgButtons::YesNo,
                                  this) != MsgAnswer::Yes)
            return;
        RecordLoss();
    }
    // 2.-5. An empty table, drawn afresh.
    G.PaintSuspended = false;
    game2::ClearTable();
    ResetInfoPanel(G.InfoPanelLeft, G.InfoPanelTop);
    G.FullRepaint = true;
    FormPaint();
}
