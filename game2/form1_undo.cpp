// Taking back the player's last move, with every automatic transfer that
// followed it.
#include "game2/form1.h"

#include "game2/core/moves.h"

#include <QAction>

void TForm1::MoveUndo1Click()
{
    // The core puts the copy back and holds the automatic transfer, so the
    // restored cards are not sent up again at once.
    if (!game2::RestoreUndoCopy(table_))
        return;
    flags_.UndoEnabled = false;
    panel_.Clear(false);
    FormPaint();
}

void TForm1::UndoBtn1Click()
{
    if (moveUndo1_->isEnabled())
        MoveUndo1Click();
}
