// SPDX-License-Identifier: GPL-3.0-or-later
// Playing by keyboard on the real window: the focus and its frame, the keys
// against what they do, the menus' shortcuts, and a whole game won with the
// keys alone.
#include "tests/core/table_equality.h"
#include "tests/support/form_controls.h"
#include "tests/game2/game_fixture.h"

#include "game2/core/moves.h"
#include "game2/core/place_description.h"

#include <QKeySequence>
#include <QPainter>
#include <QRegularExpression>

#include <map>
#include <sstream>

using namespace gametest;
using game2::ColumnPlace;
using game2::PilePlace;
using game2::Place;
using game2::RoomPlace;
using game2::Selection;
using platform::MsgAnswer;

namespace {

std::string Name(Place place) { return place ? game2::PlaceName(place) : "none"; }

} // namespace

class KeyboardTest : public GameTest {
protected:
    // Presses the keys named, one after the other, on the table: "Left",
    // "Right", "Up", "Down", "Enter", "Space", "Escape", or one character.
    void Keys(const std::string& names)
    {
        std::istringstream words(names);
        std::string key;
        while (words >> key) {
            static const std::map<std::string, Qt::Key> named = {
                {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
                {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space}, {"Escape", Qt::Key_Escape},
            };
            if (const auto found = named.find(key); found != named.end())
                QTest::keyClick(form->TableArea(), found->second);
            else
                QTest::keyClick(form->TableArea(), key.at(0));
        }
    }

    static QRgb Frame() { return TTableArea::KeyFrameColour & 0xffffff; }

    std::string Cards(Place place) const { return game2::PlaceCards(table(), place); }
    std::string Held() const { return Name(game2::HeldPlace(table())); }

    // The key that names a place: 1-8 a Column, a-d a Room, p the Pile that
    // takes the card held.
    static char KeyFor(Place place)
    {
        switch (place.kind) {
        case game2::PlaceKind::Column: return char('1' + place.index);
        case game2::PlaceKind::Room: return char('a' + place.index);
        case game2::PlaceKind::Pile: return 'p';
        case game2::PlaceKind::None: break;
        }
        return '?';
    }
};

// One table, one script: each row presses keys and says where the focus is,
// which place holds the card picked up, and what the places hold after.
TEST_F(KeyboardTest, KeysAgainstWhatTheyDo)
{
    OpenTable();
    LayColumn(0, {Card(13, Clubs), Card(6, Hearts)});
    LayColumn(1, {Card(13, Diamonds), Card(7, Spades)});
    LayColumn(2, {Card(9, Clubs)});
    LayColumn(3, {Card(5, Diamonds), Card(1, Spades)});
    PutRoom(0, Card(2, Hearts));
    Show();
    const int spades = [&] {
        for (int p = 0; p < game2::PileCount; ++p)
            if (table().PileSuit[p] == Spades)
                return p;
        return -1;
    }();
    ASSERT_GE(spades, 0);

    struct Row {
        const char* keys;
        Place focus;
        const char* held;
        Place place; // a place to read after the keys
        const char* cards;
    };
    const Row rows[] = {
        // The focus moves along its row and stops at the row's ends.
        {"Left", ColumnPlace(0), "none", ColumnPlace(0), "King of Clubs, 6 of Hearts"},
        {"Right Right Right Right Right Right Right", ColumnPlace(7), "none", ColumnPlace(7), "empty"},
        {"Right", ColumnPlace(7), "none", ColumnPlace(7), "empty"},
        {"Up", PilePlace(3), "none", PilePlace(3), "empty"},
        {"Up", PilePlace(3), "none", PilePlace(3), "empty"},
        {"Left Left Left Left Left Left Left Left", RoomPlace(0), "none", RoomPlace(0), "2 of Hearts"},
        {"Down", ColumnPlace(0), "none", ColumnPlace(0), "King of Clubs, 6 of Hearts"},
        // Nothing to pick up on an empty Column.
        {"Right Right Right Right Enter", ColumnPlace(4), "none", ColumnPlace(4), "empty"},
        // Enter picks up the last card; Escape puts it back.
        {"1", ColumnPlace(0), "Column 1", ColumnPlace(0), "King of Clubs, 6 of Hearts"},
        {"Escape", ColumnPlace(0), "none", ColumnPlace(0), "King of Clubs, 6 of Hearts"},
        // A drop that does not fit leaves the card held.
        {"Space 3", ColumnPlace(2), "Column 1", ColumnPlace(2), "9 of Clubs"},
        // One that fits moves it.
        {"Left Enter", ColumnPlace(1), "none", ColumnPlace(1), "King of Diamonds, 7 of Spades, 6 of Hearts"},
        {"", ColumnPlace(1), "none", ColumnPlace(0), "King of Clubs"},
        // p sends the card held to the Pile that takes it.
        {"4 p", ColumnPlace(3), "none", PilePlace(spades), "Ace of Spades"},
        // and does nothing when no Pile takes it.
        {"4 p", ColumnPlace(3), "Column 4", ColumnPlace(3), "5 of Diamonds"},
        {"Escape", ColumnPlace(3), "none", ColumnPlace(3), "5 of Diamonds"},
        // A second Enter on the card held puts it back, as a second click.
        {"a", RoomPlace(0), "Room 1", RoomPlace(0), "2 of Hearts"},
        {"Enter", RoomPlace(0), "none", RoomPlace(0), "2 of Hearts"},
        // Into a free Room, and from there onto a Column.
        {"4 Up Left Left Enter", RoomPlace(1), "none", RoomPlace(1), "5 of Diamonds"},
        {"b 3", ColumnPlace(2), "Room 2", ColumnPlace(2), "9 of Clubs"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        Keys(row.keys);
        EXPECT_EQ(Name(form->TableArea()->KeyFocus()), Name(row.focus));
        EXPECT_TRUE(form->TableArea()->KeyFrameShown());
        EXPECT_EQ(Held(), row.held);
        EXPECT_EQ(Cards(row.place), row.cards);
    }
    // The last row: the 5 of Diamonds does not go on the 9 of Clubs, so it
    // is still held; the status bar reports as it does for the mouse.
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "Card selected: 5 of Diamonds");
    EXPECT_TRUE(messages.empty());
}

// A run into an empty Column asks as the mouse's drop asks, and the answer
// decides how many cards go; a run over the capacity is refused with the
// mouse's message.
TEST_F(KeyboardTest, TheQuestionAndTheRefusal)
{
    OpenTable();
    const struct {
        MsgAnswer answer;
        const char* column8;
    } cases[] = {{MsgAnswer::Yes, "10 of Diamonds, 9 of Spades, 8 of Hearts"}, {MsgAnswer::No, "8 of Hearts"}};
    for (const auto& c : cases) {
        messages.clear();
        LayRunBesideEmptyColumn();
        Expect(c.answer);
        Keys("1 8");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Move more than one card ?");
        EXPECT_EQ(messages[0].caption, " Transfer to empty Column");
        EXPECT_EQ(Cards(ColumnPlace(7)), c.column8);
        EXPECT_EQ(Held(), "none");
    }

    // Every Room and Column taken: one card may move, the run of two is
    // refused.
    StartEmptyTable();
    messages.clear();
    LayColumn(0, {Card(13, Spades), Card(9, Hearts), Card(8, Clubs)});
    LayColumn(1, {Card(10, Spades)});
    for (int k = 2; k < game2::ColumnCount; ++k)
        LayColumn(k, {Card(2, Hearts)});
    for (int r = 0; r < game2::RoomCount; ++r)
        PutRoom(r, Card(3, r % 2 ? Spades : Hearts));
    Show();
    Expect(MsgAnswer::Ok);
    Keys("1 2");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Number of cards permitted to move: only 1.");
    EXPECT_EQ(Cards(ColumnPlace(1)), "10 of Spades");
    EXPECT_EQ(Held(), "none");
}

// The frame shows only once a key is used on the table and goes with the
// next mouse press: a mouse player's window stays pixel for pixel as it was.
TEST_F(KeyboardTest, TheFocusFrameComesWithTheKeysAndGoesWithTheMouse)
{
    OpenTable();
    LayColumn(0, {Card(13, Clubs), Card(6, Hearts)});
    LayColumn(1, {Card(13, Diamonds), Card(7, Spades)});
    Show();
    EXPECT_TRUE(form->TableArea()->hasFocus());
    EXPECT_FALSE(form->TableArea()->KeyFrameShown());
    const QImage before = form->TableArea()->WindowImage();

    Keys("Right");
    const QImage framed = form->TableArea()->WindowImage();
    const QRect bounds = form->TableArea()->PlaceBounds(ColumnPlace(1));
    // Two pixels of the frame's colour on each side, inside the place.
    const QRgb frame = KeyboardTest::Frame();
    for (const QPoint at :
         {bounds.topLeft(), bounds.topLeft() + QPoint(1, 1), bounds.bottomRight(),
          QPoint(bounds.center().x(), bounds.top() + 1), QPoint(bounds.left() + 1, bounds.center().y())})
        EXPECT_EQ(framed.pixel(at) & 0xffffff, frame) << at.x() << "," << at.y();
    EXPECT_NE(framed.pixel(bounds.topLeft() + QPoint(2, 2)) & 0xffffff, frame);
    // Nothing else changed.
    QImage outside = framed;
    QImage expected = before;
    {
        QPainter a(&outside);
        QPainter b(&expected);
        a.fillRect(bounds, Qt::black);
        b.fillRect(bounds, Qt::black);
    }
    EXPECT_EQ(outside, expected);

    // The frame follows the focus and leaves nothing behind.
    Keys("Left");
    const QRect first = form->TableArea()->PlaceBounds(ColumnPlace(0));
    EXPECT_EQ(form->TableArea()->WindowImage().pixel(first.topLeft()) & 0xffffff, frame);
    EXPECT_EQ(form->TableArea()->WindowImage().copy(bounds), before.copy(bounds));

    // A mouse press anywhere takes the frame away.
    Press(QPoint(700, 700), Qt::RightButton);
    Release(QPoint(700, 700), Qt::RightButton);
    EXPECT_FALSE(form->TableArea()->KeyFrameShown());
    EXPECT_EQ(form->TableArea()->WindowImage(), before);
}

// The menus show the shortcuts, and each one does what its menu item does,
// refusals included.
TEST_F(KeyboardTest, ShortcutsActAsTheirMenuItems)
{
    OpenGameWindow();
    const struct {
        QAction* action;
        const char* keys;
    } shortcuts[] = {{tests::Control<QAction>(*form, "NewGame1"), "Ctrl+N"},
                     {tests::Control<QAction>(*form, "MoveUndo1"), "Ctrl+Z"},
                     {tests::Control<QAction>(*form, "GameExit1"), "Ctrl+Q"},
                     {tests::Control<QAction>(*form, "MoveHint1"), "Ctrl+H"},
                     {tests::Control<QAction>(*form, "ReplayDeal1"), "Ctrl+R"}};
    for (const auto& s : shortcuts)
        EXPECT_EQ(s.action->shortcut(), QKeySequence(s.keys)) << s.keys;

    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    platform::SetCalendarSecondsOverride(1765500000);
    int steps = 0;
    PlaySteps({[&] {
                   ++steps;
                   // "&New game" while a game is dealt is refused with its box.
                   Expect(MsgAnswer::Ok);
                   messages.clear();
                   QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
                   ASSERT_EQ(messages.size(), 1u);
                   EXPECT_EQ(messages[0].text, "Current game not finished yet.");
                   // Undo with nothing to undo does nothing.
                   const game2::Table dealt = table();
                   QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
                   EXPECT_TRUE(game2::testing::SameCardPlaces(table(), dealt));
                   // A card into Room 1, to undo in the next step.
                   bool moved = false;
                   for (int k = 0; k < game2::ColumnCount && !moved; ++k) {
                       Keys(std::string(1, char('1' + k)) + " a");
                       moved = table().Rooms[0].occupied;
                       if (!moved)
                           Keys("Escape");
                   }
                   ASSERT_TRUE(moved);
               },
               [&] {
                   ++steps;
                   ASSERT_TRUE(tests::Control<QAction>(*form, "MoveUndo1")->isEnabled());
                   QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
                   EXPECT_FALSE(table().Rooms[0].occupied);
               },
               [&] {
                   ++steps;
                   // The hint names a move.
                   QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
                   ASSERT_TRUE(tests::SpinUntil([this] { return !form->Session().HintRunning(); }, 10000));
                   EXPECT_TRUE(form->StatusText(StatusPanel::Right).startsWith("Hint: "));
                   // Exit asks first; No keeps the game.
                   Expect(MsgAnswer::No);
                   messages.clear();
                   QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
                   ASSERT_EQ(messages.size(), 1u);
                   EXPECT_EQ(messages[0].text, "Quit game and exit ?");
                   EXPECT_TRUE(form->isVisible());
                   // Replay asks first; No keeps the game.
                   Expect(MsgAnswer::No);
                   messages.clear();
                   QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
                   ASSERT_EQ(messages.size(), 1u);
                   EXPECT_EQ(messages[0].text, "End the current game and deal it again ?");
                   EXPECT_TRUE(table().GameRunning);
               }});
    EXPECT_EQ(steps, 3);
}

// A deal that can be won is won with the keys alone: each move of a winning
// line is typed as the key of its card's place and the key of its target.
TEST_F(KeyboardTest, AGameWonByKeyboardAlone)
{
    OpenGameWindow();
    WinByFollowingHints([this] { QTest::keyClick(form->TableArea(), Qt::Key_H, Qt::ControlModifier); },
                        [this](Place place) { Keys(std::string(1, KeyFor(place))); });
}

// Tab takes the focus from the table to the buttons on it and back; Space
// presses a button as a click does.
TEST_F(KeyboardTest, TabReachesTheButtonsOnTheTable)
{
    OpenGameWindow();
    platform::SetCalendarSecondsOverride(1765500000);
    PlaySteps({[&] {
        ASSERT_TRUE(form->TableArea()->hasFocus());
        const QRect first = form->TableArea()->PlaceBounds(ColumnPlace(0));
        const QImage before = form->TableArea()->WindowImage();
        Keys("Left");
        EXPECT_EQ(form->TableArea()->WindowImage().pixel(first.topLeft()) & 0xffffff, Frame());
        QTest::keyClick(form->TableArea(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), tests::Control<QPushButton>(*form, "BitBtn1"));
        // The table's frame goes while a button has the focus.
        EXPECT_EQ(form->TableArea()->WindowImage().copy(first), before.copy(first));
        // The end-game button asks; No keeps the game.
        Expect(MsgAnswer::No);
        messages.clear();
        QTest::keyClick(tests::Control<QPushButton>(*form, "BitBtn1"), Qt::Key_Space);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "End the current game ?");
        EXPECT_TRUE(table().GameRunning);
        // An arrow key brings the focus back to the table and moves it there.
        QTest::keyClick(tests::Control<QPushButton>(*form, "BitBtn1"), Qt::Key_Right);
        EXPECT_TRUE(form->TableArea()->hasFocus());
        EXPECT_EQ(Name(form->TableArea()->KeyFocus()), "Column 2");
        const QRect second = form->TableArea()->PlaceBounds(ColumnPlace(1));
        EXPECT_EQ(form->TableArea()->WindowImage().pixel(second.topLeft()) & 0xffffff, Frame());
        // A click on a button leaves the focus on the table.
        QTest::mouseClick(tests::Control<QPushButton>(*form, "ShowBtn1"), Qt::LeftButton);
        EXPECT_TRUE(form->TableArea()->hasFocus());
    }});
}
