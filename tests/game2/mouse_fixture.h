// An open main window with a game "running" on a table laid out by hand,
// and the mouse driven through the real table area.
#pragma once

#include "game2/core/cards.h"
#include "game2/table_area.h"
#include "tests/support/table_layout.h"
#include "tests/game2/window_fixture.h"

#include <QCursor>
#include <QTest>

#include <vector>

namespace mousetest {

enum Suit { Hearts = 0, Diamonds = 1, Spades = 2, Clubs = 3 };

using game2::layout::Card;

} // namespace mousetest

class MouseTest : public WindowTest {
protected:
    // Opens the window, lets the card library load and starts an empty
    // game table.
    void OpenTable()
    {
        OpenWindow();
        RunIdle();
        if (!form->CardLibraryLoaded()) // the first idle moment may not have come yet
            form->LoadCardLibrary();
        ASSERT_TRUE(form->CardLibraryLoaded());
        using game2::G;
        game2::ClearTable();
        for (int k = 0; k < game2::ColumnCount; ++k)
            LayColumn(k, {});
        G.GameRunning = true;
        G.GameDealt = true;
        G.CardsLeft = 52;
        form->DetailsShown = false;
    }

    // Puts `cards` into Column `column` and marks it for the next paint.
    static void LayColumn(int column, const std::vector<int>& cards)
    {
        game2::layout::LayColumn(column, cards);
        game2::G.ColumnChanged[column] = 1;
    }

    static void PutRoom(int room, int card)
    {
        game2::G.Rooms[room].occupied = 1;
        game2::G.Rooms[room].card = card;
        game2::G.Rooms[room].drawMode = 0;
    }

    // Draws the table as laid out.
    void Show()
    {
        game2::G.FullRepaint = true;
        game2::G.RoomsChanged = game2::G.PilesChanged = true;
        for (int& changed : game2::G.ColumnChanged)
            changed = 1;
        form->FormPaint();
    }

    // A point on the last card of a Column (below the part a next card
    // would cover).
    static QPoint OnLastCard(int column)
    {
        const int s = game2::LastSlot(column);
        return {game2::G.Columns[column].x[s] + game2::G.CardWidth / 2,
                game2::G.Columns[column].y[s] + game2::G.CardHeight / 2};
    }
    static QPoint OnRoom(int room)
    {
        return {game2::G.Rooms[room].x + game2::G.CardWidth / 2, game2::G.Rooms[room].y + game2::G.CardHeight / 2};
    }
    static QPoint OnPile(int pile)
    {
        return {game2::G.Piles[pile].x + game2::G.CardWidth / 2, game2::G.Piles[pile].y + game2::G.CardHeight / 2};
    }
    // `depth` pixels below the top of an empty Column.
    static QPoint InEmptyColumn(int column, int depth)
    {
        return {game2::ColumnX(column) + game2::G.CardWidth / 2, game2::SlotY(0) + depth};
    }

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(form->TableArea, button, {}, at);
    }
    void Move(QPoint at) { QTest::mouseMove(form->TableArea, at); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(form->TableArea, button, {}, at);
    }
    void Click(QPoint at)
    {
        Press(at);
        Release(at);
    }
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        Move(to);
        Release(to);
    }

    // The cursor the table area shows: 0 arrow, 1 or 2 the two drag pointers.
    int ShownCursor() const
    {
        const QCursor cursor = form->TableArea->cursor();
        if (cursor.shape() != Qt::BitmapCursor)
            return cursor.shape() == Qt::ArrowCursor ? 0 : -1;
        const QImage shown = cursor.pixmap().toImage();
        if (shown == form->CursorLargeUp.pixmap().toImage())
            return 1;
        if (shown == form->CursorLargeDown.pixmap().toImage())
            return 2;
        return -1;
    }

    bool Captured() const { return QWidget::mouseGrabber() == form->TableArea; }
};
