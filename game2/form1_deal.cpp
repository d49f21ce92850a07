// "&New game" and the square end-game button.
#include "game2/form1.h"

#include "platform/clock.h"
#include "game2/core/deal.h"
#include "platform/message_box.h"
#include "game2/table_area.h"
#include "game2/core/table.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

void TForm1::NewGame1Click()
{
    // 1. One game at a time.
    if (table_.GameDealt) {
        platform::ShowMessage("Current game not finished yet.", " New Game Selection", MsgIcon::Information,
                              MsgButtons::Ok, this);
        return;
    }
    // 2. The hourglass until the dealt table is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // 3.-5. A fresh table; a suit order changed since the last deal shows now.
    table_.DeepestSlot = 0;
    game2::ClearTable(table_, geometry_.Cards);
    game2::SetPileSuits(table_, settings_.PileSuit);
    // 6.-8. Shuffle with the clock's seconds and deal.
    game2::RandomSeed(table_, static_cast<std::uint32_t>(platform::CalendarSeconds()));
    table_.GameDealt = game2::ShuffleCards(table_);
    if (table_.GameDealt)
        game2::DealCards(table_, geometry_.Cards);
    // 9. Play it.
    if (table_.GameRunning)
        PlayGame();
}

void TForm1::BitBtn1Click()
{
    // 1. A game in play ends only on Yes, and then counts as lost.
    if (table_.GameRunning || table_.GameDealt) {
        if (platform::ShowMessage("End the current game ?", " Game Control", MsgIcon::None, MsgButtons::YesNo,
                                  this) != MsgAnswer::Yes)
            return;
        RecordLoss();
    }
    // 2.-5. An empty table, drawn afresh.
    ClearTableAfterGame();
}
