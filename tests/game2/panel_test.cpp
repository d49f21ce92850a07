// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer details panel as the player sees it while dragging.
#include "tests/game2/mouse_fixture.h"

#include "game2/core/table.h"

#include <QFontMetrics>

using namespace mousetest;

namespace {

// The text at a panel position, or "" when nothing is written there.
QString LineAt(TForm1& form, int x, int y)
{
    for (const InfoPanel::Line& line : form.Session().Panel().Lines())
        if (line.x == x && line.y == y)
            return line.text;
    return {};
}

// The line written at a panel position; an empty line (no text, no font,
// black) when nothing is written there.
InfoPanel::Line FindLine(TForm1& form, int x, int y)
{
    for (const InfoPanel::Line& line : form.Session().Panel().Lines())
        if (line.x == x && line.y == y)
            return line;
    return {};
}

// Pixels of one colour in a rectangle of an image.
int CountColour(const QImage& image, const QRect& rect, QRgb colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                ++count;
    return count;
}

} // namespace

TEST_F(MouseTest, PanelExplainsThreeCardDeckLineByLine)
{
    OpenTable();
    LayColumn(0, {Card(13, Clubs), Card(8, Hearts), Card(7, Spades), Card(6, Hearts)});
    LayColumn(1, {Card(9, Clubs)});
    form->Session().Panel().SetDetailsShown(true);
    Show();
    const QRect onWindow(QPoint(form->Geometry().InfoPanelLeft, form->Geometry().InfoPanelTop),
                         form->TableArea()->InfoPanelBitmap().size());

    Press(OnLastCard(0));
    Move(OnLastCard(1));
    TForm1& f = *form;
    EXPECT_EQ(LineAt(f, 6, 4), "Card Tranfer Info");
    EXPECT_EQ(LineAt(f, 320, 4), "Search Details");
    EXPECT_EQ(LineAt(f, 6, 88), "Result returned");
    const InfoPanel::Line heading = FindLine(f, 6, 4);
    EXPECT_EQ(heading.font, "Courier New");
    EXPECT_TRUE(heading.underline);
    EXPECT_EQ(heading.colour, qRgb(0, 255, 255));
    EXPECT_EQ(LineAt(f, 6, 26), "Selected origin:  6 of Hearts");
    EXPECT_EQ(LineAt(f, 6, 46), "Selected target:  9 of Clubs");
    EXPECT_EQ(LineAt(f, 6, 66), "Destination:  Column number 2");
    EXPECT_FALSE(FindLine(f, 6, 26).underline);

    EXPECT_EQ(LineAt(f, 320, 26), "First card at origin is 6 of Hearts");
    EXPECT_EQ(LineAt(f, 320, 42), "First card doesn't match target.");
    EXPECT_EQ(LineAt(f, 320, 58), "Card number 2 is 7 of Spades");
    EXPECT_EQ(LineAt(f, 320, 74), "Card number 3 is 8 of Hearts");
    EXPECT_EQ(LineAt(f, 320, 90), "Card number 3 matches target.");
    EXPECT_EQ(FindLine(f, 320, 58).font, "Times New Roman");
    EXPECT_EQ(LineAt(f, 6, 110), "3 cards at origin match target.");
    EXPECT_EQ(FindLine(f, 6, 110).colour, qRgb(0, 255, 0));
    EXPECT_EQ(FindLine(f, 6, 110).font, "Courier New");
    EXPECT_EQ(f.Session().Panel().Lines().size(), 12u);

    // What the panel says is on the window: cyan headings, white lines with
    // the dotted leader after the card text, the green result.
    const QImage& window = f.TableArea()->WindowImage();
    EXPECT_GT(CountColour(window, QRect(onWindow.left() + 6, onWindow.top() + 4, 140, 14), qRgb(0, 255, 255)), 20);
    EXPECT_GT(CountColour(window, QRect(onWindow.left() + 6, onWindow.top() + 110, 250, 14), qRgb(0, 255, 0)), 20);
    EXPECT_GT(CountColour(window, QRect(onWindow.left() + 320, onWindow.top() + 58, 140, 14), qRgb(255, 255, 255)), 20);
    QFont times("Times New Roman");
    times.setPixelSize(11);
    const QFontMetrics metrics(times);
    const int textEnd = metrics.horizontalAdvance("Card number 2 is 7 of Spades");
    const int leaderEnd = metrics.horizontalAdvance(" . . . . . . . . . . . . . . . . . . . . . . . . . ");
    ASSERT_GT(leaderEnd, textEnd + 8);
    EXPECT_GT(CountColour(window,
                          QRect(onWindow.left() + 320 + textEnd + 2, onWindow.top() + 58, leaderEnd - textEnd - 2, 14),
                          qRgb(255, 255, 255)),
              0)
        << "the leader's dots show after the text";
    EXPECT_EQ(CountColour(window, QRect(onWindow.left() + 320, onWindow.top() + 106, 200, 14), qRgb(255, 255, 255)), 0);

    // The drop clears the panel before the move.
    Release(OnLastCard(1));
    EXPECT_EQ(game2::LastSlot(table(), 1), 3);
    EXPECT_TRUE(f.Session().Panel().Lines().empty());
}

TEST_F(MouseTest, LongWalkSharesOneLinePastTheRowLimit)
{
    // A run of nine from the King of Spades down to the 5 of Spades, over a
    // target nothing fits: the walk reaches the top of the Column. A screen
    // of 600 to 767 lines gives the panel 5 rows, a larger one 14.
    const std::vector<int> run = {Card(13, Spades),   Card(12, Hearts),  Card(11, Clubs),
                                  Card(10, Diamonds), Card(9, Spades),   Card(8, Hearts),
                                  Card(7, Clubs),     Card(6, Diamonds), Card(5, Spades)};
    const struct {
        int screenHeight;
        int rows;
        int lastCardLineY;
    } cases[] = {{700, 5, 138}, {1024, 14, 170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        CloseWindow();
        platform::SetScreenHeightOverride(c.screenHeight);
        OpenTable();
        ASSERT_EQ(form->Geometry().InfoPanelRows, c.rows);
        LayColumn(0, run);
        LayColumn(1, {Card(2, Hearts)});
        form->Session().Panel().SetDetailsShown(true);
        Show();
        Press(OnLastCard(0));
        Move(OnLastCard(1));
        TForm1& f = *form;
        for (int number = 2; number <= std::min(9, c.rows + 1); ++number)
            EXPECT_TRUE(LineAt(f, 320, 58 + 16 * (number - 2)).startsWith(QString("Card number %1 is").arg(number)))
                << number;
        EXPECT_EQ(LineAt(f, 320, c.lastCardLineY), "Card number 9 is King of Spades");
        EXPECT_EQ(LineAt(f, 320, c.lastCardLineY + 16), "");
        EXPECT_EQ(LineAt(f, 6, 110), "No match detected.");
        EXPECT_EQ(FindLine(f, 6, 110).colour, qRgb(255, 255, 0));
        Click(OnLastCard(0));
        Click(OnLastCard(0));
        ASSERT_EQ(table().SelectState, game2::Selection::None);
    }
}

TEST_F(MouseTest, PanelForRoomCardOverEmptyColumnAndForOtherOutcomes)
{
    OpenTable();
    LayColumn(0, {Card(13, Clubs)});
    LayColumn(1, {Card(9, Hearts)});
    LayColumn(2, {Card(13, Diamonds), Card(9, Spades), Card(7, Hearts)});
    PutRoom(0, Card(8, Spades));
    form->Session().Panel().SetDetailsShown(true);
    Show();

    Press(OnRoom(0));
    Move(InEmptyColumn(4, 40));
    TForm1& f = *form;
    EXPECT_EQ(LineAt(f, 6, 46), "Selected target:  none, empty column");
    EXPECT_EQ(LineAt(f, 6, 66), "Destination:  Column number 5");
    EXPECT_EQ(LineAt(f, 6, 110), "Ready for transfer of single card.");
    EXPECT_EQ(FindLine(f, 6, 110).colour, qRgb(0, 255, 0));
    EXPECT_EQ(f.Session().Panel().Lines().size(), 7u) << "header and result only";

    // The same selection over a Column it does not fit: a new header.
    Move(OnLastCard(0));
    EXPECT_EQ(LineAt(f, 6, 46), "Selected target:  King of Clubs");
    EXPECT_EQ(LineAt(f, 6, 110), "Try other destination.");
    EXPECT_EQ(FindLine(f, 6, 110).colour, qRgb(255, 255, 0));
    Click(OnRoom(0));
    Click(OnRoom(0));
    ASSERT_EQ(table().SelectState, game2::Selection::None);

    // A Column card whose run breaks before a fit.
    Press(OnLastCard(2));
    Move(OnLastCard(0));
    EXPECT_EQ(LineAt(f, 6, 26), "Selected origin:  7 of Hearts");
    EXPECT_EQ(LineAt(f, 320, 58), "Card number 2 is 9 of Spades");
    EXPECT_EQ(LineAt(f, 320, 74), "Card number 2 no match for previous card.");
    EXPECT_EQ(LineAt(f, 6, 110), "No match detected.");
}

TEST_F(MouseTest, DetailsOffWritesNothingAndMovesAlike)
{
    OpenTable();
    LayColumn(0, {Card(13, Clubs), Card(8, Hearts), Card(7, Spades), Card(6, Hearts)});
    LayColumn(1, {Card(9, Clubs)});
    Show();
    EXPECT_EQ(form->Session().Panel().Trace(), nullptr);
    const QImage panelBefore = form->TableArea()->InfoPanelBitmap();
    Drag(OnLastCard(0), OnLastCard(1));
    EXPECT_TRUE(form->Session().Panel().Lines().empty());
    EXPECT_EQ(form->TableArea()->InfoPanelBitmap(), panelBefore);
    EXPECT_EQ(game2::LastSlot(table(), 1), 3);
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "Deck -> Column:  3 cards");
}

// Two empty Columns are both the target "no card": the header follows the
// pointer from one to the other all the same, and names the Column under
// it, for a Room card as for a Column's run.
TEST_F(MouseTest, HeaderNamesEachEmptyColumnThePointerEnters)
{
    const struct {
        const char* name;
        bool fromRoom;
        const char* origin;
        const char* firstSearchLine;
        const char* result;
    } cases[] = {
        {"room card", true, "Selected origin:  8 of Spades", "", "Ready for transfer of single card."},
        {"run of three", false, "Selected origin:  6 of Hearts", "First card at origin is 6 of Hearts",
         "Ready for tranfer of 3 deck cards."},
    };
    OpenTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartEmptyTable();
        LayColumn(0, {Card(13, Clubs), Card(8, Hearts), Card(7, Spades), Card(6, Hearts)});
        LayColumn(1, {Card(9, Clubs)});
        PutRoom(0, Card(8, Spades));
        form->Session().Panel().SetDetailsShown(true);
        Show();
        TForm1& f = *form;
        const QPoint panel(f.Geometry().InfoPanelLeft, f.Geometry().InfoPanelTop);
        const QRect destinationLine(panel + QPoint(6, 66), QSize(300, 14));

        Press(c.fromRoom ? OnRoom(0) : OnLastCard(0));
        for (int column : {4, 6, 4}) {
            SCOPED_TRACE(column);
            const QImage before = f.TableArea()->WindowImage().copy(destinationLine);
            Move(InEmptyColumn(column, 40));
            ASSERT_EQ(ShownCursor(), 1) << "the empty Column is a target";
            EXPECT_EQ(LineAt(f, 6, 26), c.origin);
            EXPECT_EQ(LineAt(f, 6, 46), "Selected target:  none, empty column");
            EXPECT_EQ(LineAt(f, 6, 66), QString("Destination:  Column number %1").arg(column + 1));
            EXPECT_EQ(LineAt(f, 320, 26), c.firstSearchLine) << "the search is written from the top again";
            EXPECT_EQ(LineAt(f, 6, 110), c.result);
            EXPECT_EQ(FindLine(f, 6, 110).colour, qRgb(0, 255, 0));
            // The new header is on the window too, not only in the panel.
            EXPECT_TRUE(f.TableArea()->WindowImage().copy(destinationLine) != before)
                << "the destination line was not redrawn";
        }
        // The drop goes to the Column the header names (one card of the run).
        if (!c.fromRoom)
            Expect(platform::MsgAnswer::No);
        Release(InEmptyColumn(4, 40));
        if (!c.fromRoom) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Move more than one card ?");
        }
        EXPECT_EQ(table().SelectState, game2::Selection::None);
        EXPECT_EQ(game2::LastSlot(table(), 6), -1);
        ASSERT_GE(game2::LastSlot(table(), 4), 0);
        EXPECT_EQ(table().Columns[4].card[0], c.fromRoom ? Card(8, Spades) : Card(6, Hearts));
        messages.clear();
    }
}
