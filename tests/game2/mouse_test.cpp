// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting, dragging and dropping cards with the mouse on the real window.
#include "tests/game2/mouse_fixture.h"
#include "tests/support/form_controls.h"

#include "game2/core/moves.h"

#include <QTimer>

#include <functional>

using namespace mousetest;
using game2::DrawMode;
using game2::Selection;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The interior of a card rectangle on the window, away from the rounded
// corners and the border.
QImage CardInterior(const QImage& window, const game2::CardLayout& cards, int x, int y)
{
    // Six pixels come off each side, so a 72 x 96 card yields a 60 x 84 copy starting at (x + 6, y
    // + 6). The conversion to RGB32 lets two copies compare equal whatever format the window image
    // has.
    return window.copy(x + 6, y + 6, cards.CardWidth - 12, cards.CardHeight - 12).convertToFormat(QImage::Format_RGB32);
}

// The image is taken by value, so the caller's image is left as it was. invertPixels flips every
// colour channel, which is the look these tests expect for a selected card.
QImage Inverted(QImage image)
{
    image.invertPixels();
    return image;
}

} // namespace

TEST_F(MouseTest, DragAndDropMovesCardAndReportsEachStep)
{
    OpenTable();
    LayColumn(0, {Card(13, Clubs), Card(6, Hearts)});
    LayColumn(1, {Card(13, Diamonds), Card(7, Spades)});
    Show();
    // This is slot 1 of Column 0, the Six of Hearts. Its interior is taken before the press, so it
    // can be compared later with its inverted self while selected and with the moved card after
    // the drop.
    const int x = table().Columns[0].x[1];
    const int y = table().Columns[0].y[1];
    const QImage before = CardInterior(form->TableArea()->WindowImage(), Cards(), x, y);

    Press(OnLastCard(0));
    // A press on a Column's last card records the Column, the slot and the card. It marks that
    // slot Selected and draws it inverted on the window at once.
    EXPECT_EQ(table().SelectState, Selection::Column);
    EXPECT_EQ(table().SelectedPlace, 0);
    EXPECT_EQ(table().SelectedSlot, 1);
    EXPECT_EQ(table().SelectedCard, Card(6, Hearts));
    EXPECT_EQ(table().Columns[0].drawMode[1], DrawMode::Selected);
    EXPECT_EQ(CardInterior(form->TableArea()->WindowImage(), Cards(), x, y), Inverted(before))
        << "the selected card shows inverted";
    // The snapshot was taken before the card was marked.
    EXPECT_TRUE(table().UndoSaved);
    // The snapshot in Saved was taken before the card was marked, so its drawMode is still Normal.
    // Undo stays disabled until a move actually happens.
    EXPECT_FALSE(form->Session().Flags().UndoEnabled);
    EXPECT_EQ(table().Saved.Columns[0].drawMode[1], DrawMode::Normal);
    EXPECT_EQ(table().Saved.Columns[1].card[1], Card(7, Spades));
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "Card selected: 6 of Hearts");
    EXPECT_TRUE(form->Session().Panel().InfoShown());
    EXPECT_TRUE(Captured());
    // LockCount 0 with Holder MouseDown means the press took the lock and gave it back before
    // returning. Holder keeps the code of the last taker.
    EXPECT_EQ(form->Session().Lock().LockCount(), 0) << "the press gave its lock back";
    EXPECT_EQ(form->Session().Lock().Holder(), LockCode::MouseDown);

    Move(OnLastCard(1));
    // Cursor 2 is shown over a Column's last card. Free Rooms, Piles and empty Columns show 1 in
    // the later tests, and 0 means no target.
    EXPECT_EQ(ShownCursor(), 2);
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "Cards ready for transfer: 1");
    EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Target is Column number 2");
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "Target card is 7 of Spades");
    EXPECT_TRUE(form->TableArea()->DragRect().contains(OnLastCard(1)));

    const QPoint drop = OnLastCard(1);
    Release(drop);
    EXPECT_EQ(table().SelectState, Selection::None);
    EXPECT_FALSE(table().Columns[0].occupied[1]);
    ASSERT_TRUE(table().Columns[1].occupied[2]);
    EXPECT_EQ(table().Columns[1].card[2], Card(6, Hearts));
    // A card dropped onto a Column goes into the next slot, 18 pixels below the card it covers:
    // y[2] = y[1] + 18.
    EXPECT_EQ(table().Columns[1].y[2], table().Columns[1].y[1] + 18);
    EXPECT_EQ(table().Columns[1].drawMode[2], DrawMode::Normal);
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "Deck -> Column:  6 of Hearts");
    EXPECT_TRUE(form->Session().Flags().UndoEnabled);
    // A move onto a non-empty Column leaves AutoTransferHeld cleared. A move into an empty Column
    // leaves it set, as the empty-Column test shows.
    EXPECT_FALSE(table().AutoTransferHeld);
    EXPECT_TRUE(form->Session().Flags().PanelRedraw);
    EXPECT_EQ(form->Session().ShownCardsLeft(), 0);
    EXPECT_FALSE(Captured());
    EXPECT_EQ(ShownCursor(), 0);
    EXPECT_EQ(form->Session().Lock().LockCount(), 0);
    // The release also took the lock and returned it, so the holder code moves from MouseDown to
    // MouseUp.
    EXPECT_EQ(form->Session().Lock().Holder(), LockCode::MouseUp);
    // The moved card is on the window in its normal look at its new place.
    EXPECT_EQ(CardInterior(form->TableArea()->WindowImage(), Cards(), table().Columns[1].x[2], table().Columns[1].y[2]),
              before);
}

TEST_F(MouseTest, ClickThenClickMovesAndSecondClickOnCardDeselects)
{
    OpenTable();
    LayColumn(0, {Card(6, Hearts)});
    LayColumn(1, {Card(7, Spades)});
    LayColumn(2, {Card(9, Clubs)});
    Show();

    // The release of the selecting click keeps the card selected.
    Click(OnLastCard(0));
    EXPECT_EQ(table().SelectState, Selection::Column);
    EXPECT_EQ(table().Columns[0].drawMode[0], DrawMode::Selected);
    EXPECT_TRUE(Captured());
    // A second press while selected changes nothing; its release on the
    // card puts the card back.
    Click(OnLastCard(0));
    EXPECT_EQ(table().SelectState, Selection::None);
    EXPECT_EQ(table().Columns[0].drawMode[0], DrawMode::Normal);
    EXPECT_FALSE(form->Session().Flags().UndoEnabled) << "no move, no undo";
    EXPECT_FALSE(Captured());

    // Select with a click, then move over Column 1 so a target is known, then click there. The
    // press is ignored while a card is selected, and the release drops the Six on the Seven, which
    // empties Column 0.
    Click(OnLastCard(0));
    Move(OnLastCard(1));
    Click(OnLastCard(1));
    EXPECT_EQ(table().SelectState, Selection::None);
    // LastSlot returns -1 for a Column with no occupied slot.
    EXPECT_EQ(game2::LastSlot(table(), 0), -1);
    EXPECT_EQ(table().Columns[1].card[1], Card(6, Hearts));
    EXPECT_TRUE(form->Session().Flags().UndoEnabled);
}

TEST_F(MouseTest, ReleaseOverNothingKeepsSelectionEvenOutsideWindow)
{
    OpenTable();
    LayColumn(0, {Card(6, Hearts)});
    LayColumn(1, {Card(7, Spades)});
    LayColumn(2, {Card(7, Hearts)});
    Show();
    // This point lies 6 pixels left of Column 1, in the gap between Columns, 40 pixels below the
    // first slot's top, so it hits no card.
    const QPoint gap(Cards().ColumnX(1) - 6, Cards().SlotY(0) + 40);
    // None of these places takes the Six of Hearts: the gap, two points outside the window (one
    // above it, one left of it), the Seven of Hearts, and the empty Pile 0.
    const QPoint places[] = {gap, QPoint(200, -30), QPoint(-40, 300), OnLastCard(2), OnPile(0)};
    Press(OnLastCard(0));
    for (const QPoint& at : places) {
        Move(at);
        Release(at);
        EXPECT_EQ(table().SelectState, Selection::Column) << at.x() << "," << at.y();
        EXPECT_EQ(table().Columns[0].drawMode[0], DrawMode::Selected);
        EXPECT_TRUE(Captured());
        EXPECT_EQ(form->Session().Lock().LockCount(), 0);
        // Each round ends with a press so the next Release has one before it. A press while
        // selected leaves the selection as it is.
        Press(at); // a press while selected changes nothing
        EXPECT_EQ(table().SelectState, Selection::Column);
    }
    // The release alone decides the drop. No new press is needed, since the selection is still
    // held from the loop.
    Release(OnLastCard(1));
    EXPECT_EQ(table().SelectState, Selection::None);
    EXPECT_EQ(table().Columns[1].card[1], Card(6, Hearts));
}

TEST_F(MouseTest, EmptyColumnFeedbackReachesFurtherThanItsDrop)
{
    OpenTable();
    LayColumn(0, {Card(13, Clubs), Card(6, Hearts)});
    LayColumn(1, {Card(13, Spades)});
    Show();
    Press(OnLastCard(0));
    // Per the test's own messages, the drag feedback accepts an empty Column down to 306 pixels
    // while a drop needs 252 or less. So 300 shows the cursor but a release there keeps the
    // selection, and 250 drops.
    Move(InEmptyColumn(3, 300));
    EXPECT_EQ(ShownCursor(), 1);
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "Cards ready for transfer: 1");
    EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Target is empty Column number 4");
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "Target card: none");
    Move(InEmptyColumn(3, 310));
    EXPECT_EQ(ShownCursor(), 0) << "below 306 pixels the Column is not a target";

    Release(InEmptyColumn(3, 300));
    EXPECT_EQ(table().SelectState, Selection::Column) << "no drop beyond 252 pixels";
    EXPECT_EQ(game2::LastSlot(table(), 3), -1);

    Release(InEmptyColumn(3, 250));
    EXPECT_EQ(table().SelectState, Selection::None);
    ASSERT_EQ(game2::LastSlot(table(), 3), 0);
    EXPECT_EQ(table().Columns[3].card[0], Card(6, Hearts));
    // A card dropped into an empty Column lies at the first slot's height, not 18 pixels below
    // anything.
    EXPECT_EQ(table().Columns[3].y[0], Cards().SlotY(0));
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "Deck -> Column:  6 of Hearts");
    EXPECT_TRUE(table().AutoTransferHeld) << "a move into an empty Column does not start the automatic transfer";
}

TEST_F(MouseTest, PressesThatSelectNothing)
{
    OpenTable();
    LayColumn(0, {Card(13, Clubs), Card(12, Hearts), Card(6, Hearts)});
    PutRoom(1, Card(9, Spades));
    Show();
    // The visible top strip of a covered card.
    Press(QPoint(Cards().ColumnX(0) + 30, Cards().SlotY(1) + 5));
    Release(QPoint(Cards().ColumnX(0) + 30, Cards().SlotY(1) + 5));
    EXPECT_EQ(table().SelectState, Selection::None);
    EXPECT_FALSE(table().UndoSaved);
    EXPECT_FALSE(Captured());
    // Right and middle buttons, an empty Room, and a press without a game.
    Press(OnLastCard(0), Qt::RightButton);
    Release(OnLastCard(0), Qt::RightButton);
    Press(OnLastCard(0), Qt::MiddleButton);
    Release(OnLastCard(0), Qt::MiddleButton);
    Click(OnRoom(0));
    EXPECT_EQ(table().SelectState, Selection::None);
    // With GameRunning false, presses on a Column card or a full Room select nothing. The lock
    // count still ends at 0.
    ChangeTable([](game2::Table& t) { t.GameRunning = false; });
    Click(OnLastCard(0));
    Click(OnRoom(1));
    EXPECT_EQ(table().SelectState, Selection::None);
    EXPECT_EQ(form->Session().Lock().LockCount(), 0);
    // A Room card is picked up and put back by a second click.
    ChangeTable([](game2::Table& t) { t.GameRunning = true; });
    // Room 1 holds the Nine of Spades laid by PutRoom, while Room 0 is empty. A second click on a
    // selected Room card puts it back.
    Click(OnRoom(1));
    EXPECT_EQ(table().SelectState, Selection::Room);
    EXPECT_EQ(table().SelectedPlace, 1);
    EXPECT_EQ(table().Rooms[1].drawMode, DrawMode::Selected);
    Click(OnRoom(1));
    EXPECT_EQ(table().SelectState, Selection::None);
    EXPECT_EQ(table().Rooms[1].drawMode, DrawMode::Normal);
}

TEST_F(MouseTest, TargetsOfEveryKind)
{
    // Each row: what is selected, where it goes, what the drag shows and
    // what the move reports.
    struct Case {
        const char* name;
        bool fromRoom;
        std::function<QPoint()> target;
        // Expected ShownCursor value while hovering over the target.
        int cursor;
        // Expected centre panel text during the drag; panel2 is the expected right panel text.
        const char* panel1;
        const char* panel2;
        // Index of the StatusPanel that shows the move report, cast at the check below. Case 1 is
        // the centre panel and case 2 the right panel.
        int reportPanel;
        const char* report;
        // True when the move should clear AutoTransferHeld. The check below compares its negation,
        // because the table field says "held".
        bool autoTransfer;
    };
    const Case cases[] = {
        {"column to free room", false, [this] { return OnRoom(2); }, 1, "Target is free Room number 3",
         "Target card: none", 1, "Deck -> free Room:  2 of Hearts", true},
        {"room to free room", true, [this] { return OnRoom(2); }, 1, "Target is free Room number 3",
         "Target card: none", 1, "Room -> free Room:  2 of Hearts", false},
        {"column to pile", false, [this] { return OnPile(0); }, 1, "Target is Pile number 1",
         "Target card is Ace of Hearts", 2, "Deck -> Pile:  2 of Hearts", true},
        {"room to pile", true, [this] { return OnPile(0); }, 1, "Target is Pile number 1",
         "Target card is Ace of Hearts", 2, "Room -> Pile: 2 of Hearts", true},
        {"room to column", true, [this] { return OnLastCard(1); }, 2, "Target is Column number 2",
         "Target card is 3 of Spades", 2, "Room -> Column:  2 of Hearts", true},
        {"room to empty column", true, [this] { return InEmptyColumn(5, 20); }, 1, "Target is empty Column number 6",
         "Target card: none", 2, "Room -> Column:  2 of Hearts", false},
    };
    OpenTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table. After BuildPile, Pile 0 shows the Ace of Hearts,
        // as the cases' texts expect, and AutoTransferHeld is set, so the check afterwards can
        // show whether the move released it.
        StartEmptyTable();
        LayColumn(0, {Card(13, Clubs), Card(2, Hearts)});
        LayColumn(1, {Card(3, Spades)});
        ASSERT_EQ(table().PileSuit[0], Hearts);
        ChangeTable([](game2::Table& t) { game2::layout::BuildPile(t, 0, 1); });
        ASSERT_TRUE(table().AutoTransferHeld);
        if (c.fromRoom) {
            // For Room cases Column 0 is laid again with only the King, and the Two of Hearts goes
            // to Room 0. The same card then travels from a Room instead.
            LayColumn(0, {Card(13, Clubs)});
            PutRoom(0, Card(2, Hearts));
        }
        Show();
        Press(c.fromRoom ? OnRoom(0) : OnLastCard(0));
        Move(c.target());
        EXPECT_EQ(ShownCursor(), c.cursor);
        EXPECT_EQ(form->StatusText(StatusPanel::Centre), c.panel1);
        EXPECT_EQ(form->StatusText(StatusPanel::Right), c.panel2);
        Release(c.target());
        EXPECT_EQ(table().SelectState, Selection::None);
        EXPECT_EQ(form->StatusText(StatusPanel(c.reportPanel)), c.report);
        EXPECT_EQ(!table().AutoTransferHeld, c.autoTransfer);
        EXPECT_TRUE(form->Session().Flags().UndoEnabled);
    }
}

TEST_F(MouseTest, AceOverFreeRoomAndEmptyPileOfItsSuit)
{
    OpenTable();
    LayColumn(0, {Card(13, Clubs), Card(1, Spades)});
    Show();
    // The centre text is cleared first, so the check after the hover shows that a free Room under
    // an Ace wrote nothing.
    form->SetStatusText(StatusPanel::Centre, "");
    Press(OnLastCard(0));
    Move(OnRoom(1));
    EXPECT_EQ(ShownCursor(), 0);
    EXPECT_EQ(form->StatusText(StatusPanel::Centre), "");
    Release(OnRoom(1));
    EXPECT_EQ(table().SelectState, Selection::Column) << "an Ace never goes to a free Room";
    // The refused drop left all four Rooms free.
    EXPECT_EQ(game2::CountFreeRooms(table()), 4);

    Move(OnPile(0));
    EXPECT_EQ(ShownCursor(), 0) << "the Hearts Pile does not take the Ace of Spades";
    Move(OnPile(2));
    EXPECT_EQ(ShownCursor(), 1);
    EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Target is Pile number 3");
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "Target card: none");
    Release(OnPile(2));
    EXPECT_EQ(table().SelectState, Selection::None);
    EXPECT_TRUE(table().Piles[2].occupied);
    // After the drop the Spades entry of OnPile[0] reads 1, and CardsLeft reads 51.
    EXPECT_EQ(table().OnPile[0][Spades], 1);
    EXPECT_EQ(table().CardsLeft, 51);
}

TEST_F(MouseTest, WithoutTransferInfoNoStatusTextsButSameMoves)
{
    OpenTable();
    // With TransferInfo off, the status panels keep whatever was set in them and the info panel is
    // not shown. Cursor and move behave exactly as with it on.
    form->Settings().TransferInfo = false;
    LayColumn(0, {Card(6, Hearts)});
    LayColumn(1, {Card(7, Spades)});
    Show();
    form->SetStatusText(StatusPanel::Left, "zero");
    form->SetStatusText(StatusPanel::Centre, "one");
    form->SetStatusText(StatusPanel::Right, "two");
    Press(OnLastCard(0));
    EXPECT_FALSE(form->Session().Panel().InfoShown());
    Move(OnLastCard(1));
    EXPECT_EQ(ShownCursor(), 2);
    Release(OnLastCard(1));
    EXPECT_EQ(table().Columns[1].card[1], Card(6, Hearts));
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "zero");
    EXPECT_EQ(form->StatusText(StatusPanel::Centre), "one");
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "two");
}

TEST_F(MouseTest, DeckOverCapacityIsRefusedWithMessage)
{
    OpenTable();
    // Four free Rooms, no empty Column: five cards may go, a Deck of six not.
    const std::vector<int> run = {Card(13, Spades), Card(12, Hearts), Card(11, Clubs), Card(10, Diamonds),
                                  Card(9, Spades),  Card(8, Hearts),  Card(7, Clubs)};
    LayColumn(0, run);
    LayColumn(1, {Card(13, Clubs)});  // the Queen of Hearts (card 6) fits: a Deck of 6
    LayColumn(2, {Card(10, Hearts)}); // the 9 of Spades (card 3) fits: a Deck of 3
    // Every remaining Column gets a Two of Hearts, so none is empty. Capacity then rests only on
    // the four free Rooms.
    for (int k = 3; k < game2::ColumnCount; ++k)
        LayColumn(k, {Card(2, Hearts)});
    Show();

    Press(OnLastCard(0));
    Move(OnLastCard(1));
    EXPECT_EQ(ShownCursor(), 0) << "more cards than may travel";
    Move(OnLastCard(2));
    EXPECT_EQ(ShownCursor(), 2);
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "Cards ready for transfer: 3");

    // Expect sets the answer the next message box returns. messages records each box that is
    // shown.
    Expect(MsgAnswer::Ok);
    Release(OnLastCard(1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Number of cards permitted to move: only 5.");
    EXPECT_EQ(messages[0].caption, "Tarvola - Orvant Edition, V2.0");
    EXPECT_EQ(messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(table().SelectState, Selection::None) << "a refusal with a message ends the selection";
    // Slot 6 is still the last one, so all seven cards stayed in Column 0, and the top card is
    // drawn Normal again.
    EXPECT_EQ(game2::LastSlot(table(), 0), 6);
    EXPECT_EQ(table().Columns[0].drawMode[6], DrawMode::Normal);
    EXPECT_FALSE(form->Session().Flags().UndoEnabled);
    EXPECT_FALSE(Captured());
    EXPECT_EQ(form->Session().Lock().LockCount(), 0);

    // A fresh drag onto the Ten of Hearts moves the Nine, Eight and Seven. Column 2 then ends at
    // slot 3, and the report counts cards instead of naming one.
    Drag(OnLastCard(0), OnLastCard(2));
    EXPECT_EQ(game2::LastSlot(table(), 2), 3);
    EXPECT_EQ(form->StatusText(StatusPanel::Right), "Deck -> Column:  3 cards");
}

TEST_F(MouseTest, DeckIntoEmptyColumnAsksBeforeMovingMore)
{
    // A run of six onto an empty Column with two free Rooms: three may go,
    // after a Yes; anything else moves one.
    const struct {
        MsgAnswer answer;
        int moved;
        const char* report;
    } cases[] = {{MsgAnswer::Yes, 3, "Deck -> empty Column:  3 cards"},
                 {MsgAnswer::No, 1, "Deck -> Column:  8 of Hearts"}};
    OpenTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        // The list is emptied each round, so the size check counts only this case's box.
        messages.clear();
        LayRunBesideEmptyColumn();
        Expect(c.answer);
        Drag(OnLastCard(0), InEmptyColumn(7, 30));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Move more than one card ?");
        EXPECT_EQ(messages[0].caption, " Transfer to empty Column");
        EXPECT_EQ(messages[0].buttons, MsgButtons::YesNo);
        // Yes moves three cards into slots 0 to 2 (LastSlot 2). No moves one card (LastSlot 0).
        EXPECT_EQ(game2::LastSlot(table(), 7), c.moved - 1);
        // When three cards go, the Ten of Diamonds leads them. When one goes, it is the Eight of
        // Hearts, the run's last card.
        EXPECT_EQ(table().Columns[7].card[0], c.moved == 3 ? Card(10, Diamonds) : Card(8, Hearts));
        // Column 0 ended at slot 5 before the move, so it keeps slot 2 after three cards go and
        // slot 4 after one.
        EXPECT_EQ(game2::LastSlot(table(), 0), 5 - c.moved);
        EXPECT_EQ(form->StatusText(StatusPanel::Right), c.report);
        EXPECT_EQ(table().SelectState, Selection::None);
    }
}

TEST_F(MouseTest, HeldLockIsBrokenByTimeOutAndReported)
{
    OpenTable();
    LayColumn(0, {Card(6, Hearts)});
    Show();
    // timeOuts records, at each time-out of the lock timer, the lock count then and the timer's
    // interval.
    LockTimeOuts timeOuts(*form);
    // A routine that never gave its lock back.
    form->Session().Lock().Hold(LockCode::CardTransfer);
    form->Settings().TransferInfo = false; // so the lock report stays in view
    Press(OnLastCard(0));
    EXPECT_EQ(table().SelectState, Selection::None) << "the press waits from the event loop, not inside";
    // SpinUntil turns the event loop until no waiter on the lock remains, or fails the assertion.
    ASSERT_TRUE(tests::SpinUntil([&] { return !form->Session().Lock().HasWaiters(); }));
    // The lock went only by the time-out of the lock timer, while it was
    // still held.
    EXPECT_EQ(timeOuts.CountsAtTimeOut(), std::vector<int>({1}));
    EXPECT_EQ(timeOuts.Intervals(), std::vector<int>({100}));
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "MouseDown Entry. Canvas Lock set by: 3");
    EXPECT_EQ(table().SelectState, Selection::Column) << "the press went on once the lock was freed";
    EXPECT_EQ(form->Session().Lock().Requester(), LockCode::MouseDown);
    EXPECT_EQ(form->Session().Lock().Holder(), LockCode::MouseDown);
    EXPECT_EQ(form->Session().Lock().LockCount(), 0);
    // The lock timer stops once the wait has ended.
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer3")->isActive());

    Expect(MsgAnswer::Ok);
    // ReportLockWait shows one box for the recorded requester and then resets the requester to
    // None. That is why the second call shows nothing.
    form->Session().ReportLockWait();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Lock on Mouse Down = 0");
    EXPECT_EQ(messages[0].caption, "Canvas Lock TimeOut");
    EXPECT_EQ(messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(form->Session().Lock().Requester(), LockCode::None);
    form->Session().ReportLockWait();
    EXPECT_EQ(messages.size(), 1u) << "a wait is reported once";

    // The release meets a lock held twice: both levels go, one per time-out.
    timeOuts.Forget();
    // Holding twice raises the count to 2. Each time-out drops one level, which gives counts of 2
    // and then 1 at the two time-outs.
    form->Session().Lock().Hold(LockCode::NextMoveCheck);
    form->Session().Lock().Hold(LockCode::NextMoveCheck);
    // This release point offers no target, so the selection made by the earlier press survives the
    // release.
    Release(QPoint(5, 600));
    ASSERT_TRUE(tests::SpinUntil([&] { return !form->Session().Lock().HasWaiters(); }));
    EXPECT_EQ(timeOuts.CountsAtTimeOut(), std::vector<int>({2, 1}));
    EXPECT_EQ(form->StatusText(StatusPanel::Left), "MouseUp Entry. Canvas Lock set by: 4");
    EXPECT_EQ(form->Session().Lock().Requester(), LockCode::MouseUp);
    EXPECT_EQ(form->Session().Lock().Holder(), LockCode::MouseUp);
    EXPECT_EQ(form->Session().Lock().LockCount(), 0);
    EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer3")->isActive());
    EXPECT_EQ(table().SelectState, Selection::Column);
}
