// SPDX-License-Identifier: GPL-3.0-or-later
// An open main window with a game "running" on a table laid out by hand,
// and the mouse driven through the real table area.
#pragma once

#include "game2/core/cards.h"
#include "game2/core/table.h"
#include "game2/window/table_area.h"
#include "tests/game2/window_fixture.h"
#include "tests/support/table_builder.h"
#include "tests/support/table_layout.h"

#include <QCursor>
#include <QTest>

#include <array>
#include <random>
#include <vector>

namespace mousetest {

using game2::layout::Card;
using game2::layout::Clubs;
using game2::layout::Diamonds;
using game2::layout::Hearts;
using game2::layout::Spades;

} // namespace mousetest

class MouseTest : public WindowTest {
protected:
    // Opens the window, lets the card library load at the first idle moment
    // and starts an empty game table.
    void OpenTable()
    {
        OpenWindow();
        ASSERT_TRUE(tests::SpinUntil(
            [this] { return form->TableArea()->CardLibraryLoaded() || form->TableArea()->CardLibraryFailed(); }));
        ASSERT_TRUE(form->TableArea()->CardLibraryLoaded());
        StartEmptyTable();
        form->Session().Panel().SetDetailsShown(false);
    }

    // An empty table in a running game: every Column empty but in its place,
    // the Piles of the window's suits, no card on them.
    void StartEmptyTable()
    {
        game2::layout::TableBuilder builder(Cards());
        std::array<int, game2::PileCount> suits;
        for (int p = 0; p < game2::PileCount; ++p)
            suits[p] = form->Settings().PileSuit[p];
        builder.PileSuits(suits).Running();
        for (int k = 0; k < game2::ColumnCount; ++k)
            builder.Column(k, {});
        form->Session().LayTable(builder.Build());
    }

    const game2::Table& table() const { return form->Session().Table(); }
    const game2::CardLayout& Cards() const { return form->Geometry().Cards; }

    // Puts `cards` into Column `column` and marks it for the next paint.
    void LayColumn(int column, const std::vector<int>& cards)
    {
        ChangeTable([&](game2::Table& t) {
            game2::layout::LayColumn(t, Cards(), column, cards);
            t.ColumnChanged[column] = true;
        });
    }

    void PutRoom(int room, int card)
    {
        ChangeTable([&](game2::Table& t) { game2::layout::PutInRoom(t, room, card); });
    }

    // A fresh table with a run of six in Column 1 (King of Spades down to the
    // 8 of Hearts), Columns 2-7 taken, two Rooms taken and Column 8 empty:
    // three cards may go into Column 8, after "Move more than one card ?".
    void LayRunBesideEmptyColumn()
    {
        StartEmptyTable();
        LayColumn(0,
                  {mousetest::Card(13, mousetest::Spades), mousetest::Card(12, mousetest::Hearts),
                   mousetest::Card(11, mousetest::Clubs), mousetest::Card(10, mousetest::Diamonds),
                   mousetest::Card(9, mousetest::Spades), mousetest::Card(8, mousetest::Hearts)});
        for (int k = 1; k < game2::ColumnCount - 1; ++k)
            LayColumn(k, {mousetest::Card(2, mousetest::Hearts)});
        PutRoom(0, mousetest::Card(3, mousetest::Hearts));
        PutRoom(1, mousetest::Card(3, mousetest::Spades));
        Show();
    }

    // Draws the table as laid out.
    void Show()
    {
        ChangeTable([](game2::Table& t) {
            t.FullRepaint = true;
            game2::MarkAllChanged(t);
        });
        form->TableArea()->FormPaint();
    }

    // A point on the last card of a Column (below the part a next card
    // would cover).
    QPoint OnLastCard(int column)
    {
        const int s = game2::LastSlot(table(), column);
        return {table().Columns[column].x[s] + Cards().CardWidth / 2,
                table().Columns[column].y[s] + Cards().CardHeight / 2};
    }
    QPoint OnRoom(int room)
    {
        return {table().Rooms[room].x + Cards().CardWidth / 2, table().Rooms[room].y + Cards().CardHeight / 2};
    }
    QPoint OnPile(int pile)
    {
        return {table().Piles[pile].x + Cards().CardWidth / 2, table().Piles[pile].y + Cards().CardHeight / 2};
    }
    // `depth` pixels below the top of an empty Column.
    QPoint InEmptyColumn(int column, int depth)
    {
        return {Cards().ColumnX(column) + Cards().CardWidth / 2, Cards().SlotY(0) + depth};
    }

    // A point a random player would aim at: mostly on a place, now and then
    // anywhere at all, in or around the table.
    QPoint RandomTarget(std::mt19937& rng)
    {
        std::uniform_int_distribution<int> index(0, 7);
        std::uniform_int_distribution<int> jitter(-8, 8);
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0:
        case 1:
        case 2: {
            const int k = index(rng);
            if (game2::LastSlot(table(), k) >= 0)
                return OnLastCard(k) + QPoint(jitter(rng), jitter(rng));
            return InEmptyColumn(k, std::uniform_int_distribution<int>(0, 320)(rng));
        }
        case 3:
        case 4: return OnRoom(index(rng) % 4) + QPoint(jitter(rng), jitter(rng));
        case 5: return OnPile(index(rng) % 4) + QPoint(jitter(rng), jitter(rng));
        case 6: return InEmptyColumn(index(rng), std::uniform_int_distribution<int>(0, 320)(rng));
        default:
            return {std::uniform_int_distribution<int>(-30, 1000)(rng),
                    std::uniform_int_distribution<int>(-30, 900)(rng)};
        }
    }

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(form->TableArea(), button, {}, at);
    }
    void Move(QPoint at) { QTest::mouseMove(form->TableArea(), at); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(form->TableArea(), button, {}, at);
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
        const QCursor cursor = form->TableArea()->cursor();
        if (cursor.shape() != Qt::BitmapCursor)
            return cursor.shape() == Qt::ArrowCursor ? 0 : -1;
        const QImage shown = cursor.pixmap().toImage();
        if (shown == form->TableArea()->CursorLargeUp().pixmap().toImage())
            return 1;
        if (shown == form->TableArea()->CursorLargeDown().pixmap().toImage())
            return 2;
        return -1;
    }

    bool Captured() const { return QWidget::mouseGrabber() == form->TableArea(); }
};
