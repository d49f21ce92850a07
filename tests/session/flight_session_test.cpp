// SPDX-License-Identifier: GPL-3.0-or-later
// A card sent up by the automatic transfer, while it is in the air: the
// pass it flies in, the table lock and the commands. The fake view keeps
// the card in the air until the test lands it.
#include "game2/core/cards.h"
#include "game2/core/table.h"
#include "tests/game2/table_fault.h"
#include "tests/session/session_fixture.h"
#include "tests/support/window_helpers.h"

#include <QCoreApplication>

#include <functional>
#include <string>
#include <vector>

namespace {

class FlightSessionTest : public tests::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        settings.TransferInfo = true;
        view.holdFlights = true;
    }

    // A dealt game whose Column 0 ends in an Ace (swapped with the card
    // dealt there), then the first Column move the table allows: the
    // automatic transfer it frees sends a card up, which stays in the air.
    // `beforeMove` is the table the move was made on; `column` and `slot`
    // are where the card in the air lies still, `cardsLeft` the count then.
    void StartFlight()
    {
        for (std::uint32_t number = 1; number < 50; ++number) {
            Deal(number);
            game2::Table t = session->Table();
            const int last = game2::LastSlot(t, 0);
            for (int k = 0; k < game2::ColumnCount; ++k)
                for (int s = 0; s <= game2::LastSlot(t, k); ++s)
                    if (game2::IsAce(t.Columns[k].card[s]))
                        std::swap(t.Columns[k].card[s], t.Columns[0].card[last]);
            session->LayTable(t);
            ASSERT_TRUE(Settle());
            ASSERT_EQ(view.flights, 0) << "nothing goes up before the player's first move";
            beforeMove = session->Table();
            if (MoveAnyColumn()) {
                ASSERT_TRUE(tests::SpinUntil([this] { return view.InAir(); }));
                column = FlightColumn();
                ASSERT_GE(column, 0);
                slot = game2::LastSlot(session->Table(), column);
                cardsLeft = session->Table().CardsLeft;
                return;
            }
            session->FinishGame();
            ASSERT_TRUE(tests::SpinUntil([this] { return !session->Playing(); }));
        }
        FAIL() << "no deal up to 50 has a Column move";
    }

    // The place the card in the air left: its Column and slot.
    int FlightColumn() const
    {
        for (int k = 0; k < game2::ColumnCount; ++k)
            if (session->Table().Columns[k].x[0] == view.flightFrom.x)
                return k;
        return -1;
    }

    // The transfer's status text for the card in the air.
    QString TransferText() const
    {
        for (int p = 0; p < game2::PileCount; ++p)
            if (session->Table().Piles[p].x == view.flightTo.x && session->Table().Piles[p].y == view.flightTo.y)
                return QString("status 2: Autom. -> Pile[ %1 ]: %2")
                    .arg(p + 1)
                    .arg(QString::fromStdString(game2::CardText(view.flyingCard)));
        return {};
    }

    game2::Table beforeMove;
    int column = -1;
    int slot = -1;
    int cardsLeft = 0;
};

} // namespace

// While the card flies, the event loop runs on but the pass stays open:
// the game does not wait for the player yet, the transfer keeps the lock
// (its time-outs do not break it), and the table holds the card on its
// Pile and at its old place. A press meets the lock as it meets any
// holder: reported in the status bar, and made once the card has landed,
// with the wait reported by the pass.
TEST_F(FlightSessionTest, ACardInTheAirKeepsItsPassAndTheLockUntilItLands)
{
    StartFlight();
    const int states = view.commandStates;
    tests::RunIdle(5);
    EXPECT_TRUE(session->CardInAir());
    EXPECT_TRUE(session->PassPending());
    EXPECT_TRUE(session->MovesPending()) << "input on the table waits";
    EXPECT_EQ(view.commandStates, states) << "the pass goes no further while the card flies";
    EXPECT_EQ(session->Lock().LockCount(), 1);
    EXPECT_EQ(session->Lock().Holder(), LockCode::CardTransfer);
    EXPECT_EQ(session->Table().Columns[column].card[slot], view.flyingCard) << "still at its old place";
    EXPECT_EQ(session->Table().CardsLeft, cardsLeft);

    // A press on another Column, and the lock's time-outs.
    const int other = (column + 1) % game2::ColumnCount;
    session->PickUp(game2::ColumnPlace(other));
    EXPECT_EQ(view.status[StatusPanel::Left], "MouseDown Entry. Canvas Lock set by: 3");
    EXPECT_EQ(session->Table().SelectState, game2::Selection::None);
    for (int i = 0; i < 3; ++i)
        session->LockTimeoutTick();
    tests::RunIdle(3);
    EXPECT_EQ(session->Lock().LockCount(), 1) << "a flight's lock is not broken";
    EXPECT_EQ(session->Table().SelectState, game2::Selection::None);

    view.holdFlights = false;
    view.Land();
    EXPECT_FALSE(session->CardInAir());
    EXPECT_EQ(session->Lock().LockCount(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(session->Table().SelectState, game2::Selection::Column) << "the press went on after the landing";
    EXPECT_EQ(session->Table().SelectedCard,
              session->Table().Columns[other].card[game2::LastSlot(session->Table(), other)]);
    EXPECT_TRUE(view.boxes.contains("Lock on Mouse Down = 0")) << view.boxes.join(" | ").toStdString();
    EXPECT_TRUE(session->Table().OnPile[game2::CardRank(view.flyingCard)][game2::CardSuit(view.flyingCard)]);
}

// The landing ends the transfer in its order: the status text, the old
// place emptied, the repaint (which finds the place empty); only then,
// from the event loop, does the pass go on with the commands' states and
// the cards-left count.
TEST_F(FlightSessionTest, ALandedCardEndsItsTransferBeforeItsPassGoesOn)
{
    StartFlight();
    const QString transferText = TransferText();
    ASSERT_FALSE(transferText.isEmpty());
    EXPECT_FALSE(view.log.contains(transferText)) << "no report before the landing";
    bool emptiedAtPaint = false;
    view.onPaint = [&] {
        emptiedAtPaint =
            !session->Table().Columns[column].occupied[slot] && session->Table().CardsLeft == cardsLeft - 1;
    };
    view.holdFlights = false;
    view.log.clear();
    view.Land();
    EXPECT_EQ(view.log, QStringList({"landed", transferText, "paint"}));
    EXPECT_TRUE(emptiedAtPaint);
    EXPECT_TRUE(session->Flags().PanelRedraw);
    EXPECT_TRUE(session->PassPending()) << "the rest of the pass is due";
    view.onPaint = nullptr;
    ASSERT_TRUE(Settle());
    ASSERT_GE(view.log.size(), 5);
    EXPECT_EQ(view.log.mid(3, 2),
              QStringList({"commands", QString("status 0:  Number of Cards left:  %1").arg(cardsLeft - 1)}));
}

// A preference recorded while the card flies (the panel choice, which
// draws the panel anew) waits for the pass, which goes on only once the
// card has landed.
TEST_F(FlightSessionTest, APreferenceRecordedDuringTheFlightIsAppliedAfterTheLanding)
{
    StartFlight();
    view.log.clear();
    settings.TransferDetails = false;
    session->SetPrefsChanged();
    tests::RunIdle(5);
    EXPECT_TRUE(view.log.isEmpty()) << view.log.join(" | ").toStdString();
    EXPECT_TRUE(session->CardInAir());
    view.holdFlights = false;
    view.Land();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(session->Flags().PrefsChanged);
    ASSERT_TRUE(view.log.contains("reset panel"));
    EXPECT_GT(view.log.indexOf("reset panel"), view.log.indexOf("paint")) << "after the landing's repaint";
}

// With "Undo All the Way" a step back asked for while the card flies waits,
// as it waits for the game's own moves: the card lands as it would, the
// step is taken once the table stands still, and it takes back the move.
TEST_F(FlightSessionTest, AnUndoAllTheWayStepWaitsForTheCardToLand)
{
    settings.UndoAll = true;
    StartFlight();
    session->Undo();
    EXPECT_TRUE(session->CardInAir());
    EXPECT_EQ(view.landedAtOnce, 0);
    view.holdFlights = false;
    view.Land();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(view.landedAtOnce, 0);
    for (int k = 0; k < game2::ColumnCount; ++k)
        EXPECT_EQ(game2::LastSlot(session->Table(), k), game2::LastSlot(beforeMove, k)) << k;
    EXPECT_EQ(session->Table().CardsLeft, 52);
}

// Every command that looks at or changes the table lands a card in the air
// first and ends its transfer, then does what it does on the table as it
// now lies: the card is never lost between its Pile and its old place.
TEST_F(FlightSessionTest, CommandsLandTheCardInTheAirFirst)
{
    struct Case {
        const char* name;
        std::function<void(GameSession&)> command;
        QString firstWord;           // the command's own first question or box
        std::function<void()> after; // once the game has settled
    };
    const std::vector<Case> cases{
        {"Undo",
         [](GameSession& s) { s.Undo(); },
         {},
         [this] {
             for (int k = 0; k < game2::ColumnCount; ++k)
                 EXPECT_EQ(game2::LastSlot(session->Table(), k), game2::LastSlot(beforeMove, k)) << k;
             EXPECT_EQ(session->Table().CardsLeft, 52);
             EXPECT_TRUE(session->Table().AutoTransferHeld);
             EXPECT_TRUE(session->Playing());
         }},
        {"&Replay Deal", [](GameSession& s) { s.ReplayDeal(); }, "ask: End the current game and deal it again ?",
         [this] {
             EXPECT_EQ(session->SessionLost(), 1);
             EXPECT_TRUE(session->Playing());
             EXPECT_EQ(session->Table().CardsLeft, 52);
         }},
        {"&Finish game", [](GameSession& s) { s.FinishGame(); }, "ask: End the current game ?",
         [this] {
             EXPECT_EQ(session->SessionLost(), 1);
             EXPECT_FALSE(session->Playing());
         }},
        {"the end-game button", [](GameSession& s) { s.EndGameByButton(); }, "ask: End the current game ?",
         [this] {
             EXPECT_EQ(session->SessionLost(), 1);
             EXPECT_TRUE(tests::TableIsCleared(session->Table()));
         }},
        {"&New game, refused", [](GameSession& s) { s.NewGame(); }, "box: Current game not finished yet.",
         [this] { EXPECT_TRUE(session->Playing()); }},
        {"closing the window",
         [](GameSession& s) {
             if (s.ConfirmQuit())
                 s.StopForExit();
         },
         "ask: Quit game and exit ?",
         [this] {
             EXPECT_EQ(session->SessionLost(), 1);
             EXPECT_FALSE(session->Playing());
         }},
        {"&Show Moves",
         [](GameSession& s) { s.ToggleShowMoves(); },
         {},
         [this] {
             EXPECT_TRUE(session->Flags().ShowMoves);
             EXPECT_TRUE(view.boxes.isEmpty()) << "the check met no lock";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFlight();
        const QString transferText = TransferText();
        view.log.clear();
        view.boxes.clear();
        view.landedAtOnce = 0;
        c.command(*session);
        EXPECT_EQ(view.landedAtOnce, 1);
        EXPECT_FALSE(view.InAir());
        EXPECT_FALSE(session->CardInAir());
        EXPECT_EQ(session->Lock().LockCount(), 0);
        ASSERT_GE(view.log.size(), 2);
        EXPECT_EQ(view.log.mid(0, 2), QStringList({"land at once", transferText}));
        if (!c.firstWord.isEmpty()) {
            const int said = static_cast<int>(view.log.indexOf(c.firstWord));
            EXPECT_GT(said, static_cast<int>(view.log.indexOf("paint"))) << "asked once the transfer had ended";
        }
        view.holdFlights = false;
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(tests::SpinUntil([this] { return !session->HintRunning(); }));
        const game2::Table& t = session->Table();
        if (!tests::TableIsCleared(t)) {
            EXPECT_EQ(tests::TableFault(t), "");
        }
        EXPECT_EQ(view.landedAtOnce, 1) << "the landing was never told as well";
        c.after();
        // The next case deals afresh.
        if (session->Table().GameDealt) {
            session->FinishGame();
            ASSERT_TRUE(tests::SpinUntil([this] { return !session->Playing(); }));
        }
        session->ClearSessionCounts();
        view.holdFlights = true;
        view.flights = 0;
    }
}
