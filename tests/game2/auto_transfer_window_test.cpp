// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic transfer to the Piles, undo and the next-move panel in a
// game dealt and played through the real window: the first move by mouse,
// the cards flying up between the loop's passes, the hold at the start of a
// game and after an undo, the show-moves panel's lights, and the details
// panel making way for a deep Column.
#include "tests/game2/game_fixture.h"
#include "tests/support/form_controls.h"

using namespace gametest;
using game2::MoveCategory;
using game2::MoveLight;
using game2::Selection;
using platform::MsgAnswer;

namespace {

QString NamedCard(const char* pattern, int card)
{
    const game2::CardNamePair name = game2::CardName(card);
    return QString::asprintf(pattern, name.rank, name.suit);
}

const QColor TableGreen(0, 153, 0);
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor White(255, 255, 255);
const QColor BoxLine(190, 170, 140);

// Where the panel draws a category's lights.
struct LightRow {
    int x;
    int y;
};
constexpr LightRow LightRows[game2::MoveCategoryCount] = {{130, 59}, {130, 114}, {270, 59}, {270, 114}};

} // namespace

class AutoTransferWindowTest : public GameTest {
protected:
    // The lights of one category as the panel shows them on the window.
    std::vector<MoveLight> ShownLights(MoveCategory category, int origins) const
    {
        const LightRow row = LightRows[static_cast<int>(category)];
        std::vector<MoveLight> lights;
        for (int i = 0; i < origins; ++i) {
            const int x = row.x + 16 * i;
            const QColor centre = PanelPixel(x + 5, row.y + 5);
            if (centre == Green)
                lights.push_back(MoveLight::Green);
            else if (centre == Red)
                lights.push_back(MoveLight::Red);
            else if (centre == TableGreen && PanelPixel(x, row.y + 5) == White &&
                     PanelPixel(x + 9, row.y + 5) == White && PanelPixel(x + 5, row.y) == White &&
                     PanelPixel(x + 5, row.y + 9) == White)
                lights.push_back(MoveLight::Square);
            else
                lights.push_back(static_cast<MoveLight>(99));
        }
        return lights;
    }

    static std::vector<MoveLight> Lights(const game2::CategoryFindings& found)
    {
        return std::vector<MoveLight>(found.lights, found.lights + found.origins);
    }

    // The Room boxes: 1 a red disc (occupied), 0 a white square (free),
    // -1 neither.
    std::vector<int> ShownRoomBoxes() const
    {
        std::vector<int> boxes;
        for (int r = 0; r < game2::RoomCount; ++r) {
            const int x = 6 + 21 * r;
            if (PanelPixel(x, 70) != BoxLine || PanelPixel(x + 19, 70) != BoxLine ||
                PanelPixel(x + 10, 60) != BoxLine) {
                boxes.push_back(-1);
                continue;
            }
            const QColor centre = PanelPixel(x + 10, 72);
            if (centre == Red)
                boxes.push_back(1);
            else if (centre == TableGreen && PanelPixel(x + 5, 72) == White && PanelPixel(x + 14, 72) == White)
                boxes.push_back(0);
            else
                boxes.push_back(-1);
        }
        return boxes;
    }

    // White pixels of the window in a rectangle of the panel: some text is
    // shown there.
    int WhitePixels(const QRect& inPanel, const QColor& colour = White) const
    {
        // The window's image is taken once: each take copies all of it.
        const QImage shown = form->TableArea()->WindowImage();
        const QPoint at = form->TableArea()->PanelBounds().topLeft();
        int n = 0;
        for (int y = inPanel.top(); y <= inPanel.bottom(); ++y)
            for (int x = inPanel.left(); x <= inPanel.right(); ++x)
                n += shown.pixelColor(at.x() + x, at.y() + y) == colour;
        return n;
    }

    void ExpectLine(int x, int y, const QString& text, const QColor& colour)
    {
        const auto line = PanelLine(x, y);
        ASSERT_TRUE(line) << "no text at " << x << "," << y << " (expected " << text.toStdString() << ")";
        EXPECT_EQ(line->text, text);
        EXPECT_EQ(QColor(line->colour), colour) << text.toStdString();
    }
};

// A dealt game with an exposed Ace: nothing goes up until the player's
// first move; that move uncovers another Ace, and the loop then sends the
// cards up one per pass, each with its flight. Undo (button, then menu)
// brings everything back and holds it there; "&Show Moves" lights the
// moves on the panel under the table.
TEST_F(AutoTransferWindowTest, FirstMoveSendsAcesUpInFlightUndoHoldsThemShowMovesLightsThem)
{
    OpenGameWindow();
    const std::optional<Opening> opening = FindOpening(Cards());
    ASSERT_TRUE(opening) << "no seed with an opening move that frees an Ace";
    const int sent = static_cast<int>(opening->sentUp.size());
    ASSERT_GE(sent, 2) << "both Aces go up";
    platform::SetCalendarSecondsOverride(opening->seed);
    const game2::Table dealt = DealtTable(opening->seed, Cards());
    const auto dealtColumns = ColumnCards(dealt);
    const auto afterColumns = ColumnCards(opening->after);

    const auto expectDealt = [&] {
        EXPECT_EQ(ColumnCards(table()), dealtColumns);
        for (int p = 0; p < game2::PileCount; ++p)
            EXPECT_FALSE(table().Piles[p].occupied) << "Pile " << p;
        EXPECT_EQ(table().CardsLeft, 52);
        EXPECT_EQ(table().NextRank, 1);
        EXPECT_EQ(table().OnPile[0][game2::CardSuit(opening->exposedAce)], 0);
        EXPECT_EQ(table().OnPile[0][game2::CardSuit(opening->releasedAce)], 0);
    };
    // The cards the core sends up after the opening move are up, each
    // having flown from its place to its Pile.
    std::size_t flightsFrom = 0;
    const auto expectSentUp = [&] {
        EXPECT_EQ(ColumnCards(table()), afterColumns);
        EXPECT_EQ(table().CardsLeft, 52 - sent);
        for (const game2::PileTransfer& up : opening->sentUp)
            EXPECT_EQ(table().OnPile[game2::CardRank(up.card)][game2::CardSuit(up.card)], 1);
        for (int p = 0; p < game2::PileCount; ++p) {
            EXPECT_EQ(table().Piles[p].occupied, opening->after.Piles[p].occupied) << "Pile " << p;
            if (!table().Piles[p].occupied)
                continue;
            EXPECT_EQ(table().Piles[p].card, opening->after.Piles[p].card);
            EXPECT_TRUE(FaceShownAt(table().Piles[p].card, table().Piles[p].x, table().Piles[p].y))
                << "the window shows the card on Pile " << p;
        }
        // The place the uncovered Ace left is table green again.
        const int last = game2::LastSlot(table(), opening->from);
        const int x = Cards().ColumnX(opening->from) + 36;
        const int y = last >= 0 ? Cards().SlotY(last) + Cards().CardHeight + 8 : Cards().SlotY(0) + 40;
        EXPECT_EQ(form->TableArea()->WindowImage().pixelColor(x, y), TableGreen);

        EXPECT_EQ(form->StatusText(StatusPanel::Left), QString(" Number of Cards left:  %1").arg(52 - sent));
        EXPECT_EQ(form->StatusText(StatusPanel::Right), QString::fromStdString(opening->sentUp.back().statusText));
        EXPECT_EQ(form->StatusText(StatusPanel::Right),
                  QString("Autom. -> Pile[ %1 ]: %2")
                      .arg(opening->sentUp.back().pile + 1)
                      .arg(NamedCard("%s of %s", opening->sentUp.back().card)));

        // One flight per card: shown at its start with a 2 ms pause, then
        // each step shown with a pause of ScreenClass x MoveDelay = 2 x 3;
        // from a Column to a Pile both coordinates travel, so every flight
        // has steps. Painting is suspended for the whole flight, and every
        // pause comes after a new frame was drawn.
        const auto flights = Flights(flightsFrom);
        ASSERT_EQ(static_cast<int>(flights.size()), sent);
        for (const auto& flight : flights) {
            EXPECT_EQ(flight.front(), 2);
            EXPECT_GE(flight.size(), 2u);
            for (std::size_t i = 1; i < flight.size(); ++i)
                EXPECT_EQ(flight[i], 6);
        }
        for (std::size_t i = flightsFrom; i < pauses.size(); ++i) {
            EXPECT_TRUE(pausedInFlight[i]) << "pause " << i;
            if (i > flightsFrom) {
                EXPECT_NE(frameSums[i], frameSums[i - 1]) << "pause " << i << " shows no new frame";
            }
        }
        EXPECT_FALSE(table().PaintSuspended);
        EXPECT_TRUE(tests::Control<QAction>(*form, "MoveUndo1")->isEnabled());
        EXPECT_TRUE(tests::Control<QPushButton>(*form, "UndoBtn1")->isEnabled());
    };
    const auto expectNothingSentUp = [&] {
        expectDealt();
        EXPECT_EQ(pauses.size(), flightsFrom) << "no flight";
        EXPECT_TRUE(table().AutoTransferHeld);
    };

    PlaySteps({
        [&] {
            // The dealt table waits for the player; its exposed Ace stays.
            expectDealt();
            EXPECT_TRUE(table().AutoTransferHeld);
            EXPECT_TRUE(pauses.empty());
            EXPECT_EQ(form->StatusText(StatusPanel::Left), " Number of Cards left:  52");
            EXPECT_FALSE(tests::Control<QAction>(*form, "MoveUndo1")->isEnabled());
            EXPECT_FALSE(tests::Control<QPushButton>(*form, "UndoBtn1")->isEnabled());
            EXPECT_TRUE(tests::Control<QAction>(*form, "FinishGame1")->isEnabled());

            Drag(OnLastCard(opening->from), OnLastCard(opening->to));
            EXPECT_EQ(form->StatusText(StatusPanel::Right), NamedCard("Deck -> Column:  %s of %s", opening->movedCard));
            EXPECT_FALSE(table().AutoTransferHeld);
            EXPECT_EQ(table().CardsLeft, 52) << "the cards go up on the loop's next passes";
        },
        [&] {
            expectSentUp();
            QTest::mouseClick(tests::Control<QPushButton>(*form, "UndoBtn1"), Qt::LeftButton);
            expectDealt();
            EXPECT_TRUE(table().AutoTransferHeld);
            EXPECT_FALSE(form->Session().Flags().UndoEnabled);
            EXPECT_FALSE(table().UndoSaved);
            flightsFrom = pauses.size();
        },
        [&] {
            // A pass has run since the undo (it wrote the count again), and
            // the restored Aces stay where they are.
            EXPECT_EQ(form->StatusText(StatusPanel::Left), " Number of Cards left:  52");
            expectNothingSentUp();
            EXPECT_FALSE(tests::Control<QAction>(*form, "MoveUndo1")->isEnabled());
            EXPECT_FALSE(tests::Control<QPushButton>(*form, "UndoBtn1")->isEnabled());
            // A second undo does nothing, by the menu or by the button.
            tests::Control<QAction>(*form, "MoveUndo1")->trigger();
            tests::Control<QPushButton>(*form, "UndoBtn1")->click();
            expectNothingSentUp();
        },
        [&] { expectNothingSentUp(); },
        [&] {
            expectNothingSentUp();
            Drag(OnLastCard(opening->from), OnLastCard(opening->to));
        },
        [&] {
            expectSentUp();
            tests::Control<QAction>(*form, "MoveUndo1")->trigger();
            expectDealt();
            EXPECT_TRUE(table().AutoTransferHeld);
            flightsFrom = pauses.size();
        },
        [&] {
            expectNothingSentUp();
            // "&Show Moves": the panel under the table lights the moves of
            // the restored deal.
            ASSERT_TRUE(tests::Control<QAction>(*form, "MoveShow1")->isEnabled());
            tests::Control<QAction>(*form, "MoveShow1")->trigger();
            ASSERT_TRUE(form->Session().Flags().ShowMoves);
            const game2::NextMoveCheck check = game2::ScanNextMoves(table());

            ExpectLine(6, 4, "Automatic Move Detection", Green);
            ExpectLine(440, 37, "Comments & Hints", QColor(0, 255, 255));
            ExpectLine(6, 37, "Free Rooms", White);
            ExpectLine(130, 37, "Room to Pile: 0", White);
            ExpectLine(130, 92, "Room to Deck: 0", White);
            int exposedAces = 0;
            std::vector<MoveLight> deckToPile;
            for (int k = 0; k < game2::ColumnCount; ++k) {
                const bool ace = game2::IsAce(table().Columns[k].card[game2::LastSlot(table(), k)]);
                exposedAces += ace;
                deckToPile.push_back(ace ? MoveLight::Green : MoveLight::Red);
            }
            ASSERT_GE(exposedAces, 1);
            ExpectLine(270, 37, QString("Deck to Pile: %1").arg(exposedAces), White);
            const int columnMoves = check[MoveCategory::ColumnToColumn].count;
            ASSERT_GE(columnMoves, 1) << "the opening move is one";
            ExpectLine(270, 92, QString("Column to Column: %1").arg(columnMoves), White);
            // Free places and automatic transfer held: the start's remark.
            ExpectLine(440, 64, "Nice day, to-day.", White);
            ExpectLine(440, 91, "Take your pick.", Green);
            EXPECT_GT(WhitePixels(QRect(440, 64, 120, 14)), 20) << "the remark is on the window";
            EXPECT_GT(WhitePixels(QRect(440, 91, 120, 14), Green), 20);

            // The lights on the window: four free Rooms, red in both Room
            // rows; a green light for each Column that offers its Ace.
            EXPECT_EQ(ShownRoomBoxes(), std::vector<int>({0, 0, 0, 0}));
            EXPECT_EQ(ShownLights(MoveCategory::RoomToPile, 4), std::vector<MoveLight>(4, MoveLight::Red));
            EXPECT_EQ(ShownLights(MoveCategory::RoomToDeck, 4), std::vector<MoveLight>(4, MoveLight::Red));
            EXPECT_EQ(ShownLights(MoveCategory::DeckToPile, 8), deckToPile);
            EXPECT_EQ(ShownLights(MoveCategory::ColumnToColumn, 8), Lights(check[MoveCategory::ColumnToColumn]));
            EXPECT_EQ(ShownLights(MoveCategory::ColumnToColumn, 8)[opening->from], MoveLight::Green);
            // The window keeps the last move found of each kind.
            EXPECT_EQ(form->Session().Flags().FoundDeckToPile.from, check[MoveCategory::DeckToPile].found.from);
            EXPECT_EQ(form->Session().Flags().FoundDeckToPile.to, check[MoveCategory::DeckToPile].found.to);
            EXPECT_EQ(form->Session().Flags().FoundColumnToColumn.from, check[MoveCategory::ColumnToColumn].found.from);
            EXPECT_EQ(form->Session().Flags().FoundRoomToPile.from, game2::NoPlaceFound);
        },
        [&] {
            // Free Rooms in use and an empty Column: red discs in the Room
            // boxes, squares for the empty Column in both Column rows.
            Lay(Builder()
                    .Column(0, {Card(13, Hearts)})
                    .Column(1, {Card(5, Clubs), Card(9, Clubs)})
                    .Column(2, {Card(11, Diamonds)})
                    .Column(3, {})
                    .Column(4, {Card(7, Spades), Card(8, Hearts)})
                    .Column(5, {Card(7, Clubs)})
                    .Column(6, {Card(12, Clubs)})
                    .Column(7, {Card(4, Diamonds)})
                    .Room(0, Card(9, Diamonds))
                    .Room(2, Card(12, Spades)));
        },
        [&] {
            const game2::NextMoveCheck check = game2::ScanNextMoves(table());
            EXPECT_EQ(ShownRoomBoxes(), std::vector<int>({1, 0, 1, 0}));
            const auto roomToDeck = ShownLights(MoveCategory::RoomToDeck, 4);
            EXPECT_EQ(roomToDeck, Lights(check[MoveCategory::RoomToDeck]));
            EXPECT_EQ(roomToDeck,
                      std::vector<MoveLight>({MoveLight::Red, MoveLight::Red, MoveLight::Green, MoveLight::Red}))
                << "the Queen of Spades goes on the King of Hearts";
            EXPECT_EQ(ShownLights(MoveCategory::RoomToPile, 4), std::vector<MoveLight>(4, MoveLight::Red));
            const auto deckToPile = ShownLights(MoveCategory::DeckToPile, 8);
            const auto columnToColumn = ShownLights(MoveCategory::ColumnToColumn, 8);
            EXPECT_EQ(deckToPile, Lights(check[MoveCategory::DeckToPile]));
            EXPECT_EQ(columnToColumn, Lights(check[MoveCategory::ColumnToColumn]));
            EXPECT_EQ(deckToPile[3], MoveLight::Square);
            EXPECT_EQ(columnToColumn[3], MoveLight::Square);
            EXPECT_EQ(columnToColumn[5], MoveLight::Green) << "the 7 of Clubs goes on the 8 of Hearts";
            EXPECT_EQ(columnToColumn[0], MoveLight::Red);
            ExpectLine(130, 92, " RoomToDeck: 1", White);

            // The Show button switches the panel off again: an empty panel.
            QTest::mouseClick(tests::Control<QPushButton>(*form, "ShowBtn1"), Qt::LeftButton);
            EXPECT_FALSE(form->Session().Flags().ShowMoves);
            EXPECT_TRUE(PanelBlankOnWindow());
            EXPECT_TRUE(form->Session().Flags().PanelRedraw);
        },
        [&] { EXPECT_TRUE(PanelBlankOnWindow()) << "the check draws nothing while the mode is off"; },
    });
    EXPECT_TRUE(messages.empty());
}

// Automatic transfer stays held at the start of a game until a move that
// asks for it: a move from a Room to a free Room and moves into an empty
// Column do not; a move from a Column into a free Room does.
TEST_F(AutoTransferWindowTest, HoldLastsUntilAMoveThatAsksForTheTransfer)
{
    OpenGameWindow();
    const auto aceStays = [&] {
        EXPECT_TRUE(table().AutoTransferHeld);
        EXPECT_EQ(game2::LastSlot(table(), 0), 1);
        EXPECT_EQ(table().Columns[0].card[1], Card(1, Hearts));
        EXPECT_FALSE(table().Piles[0].occupied);
        EXPECT_EQ(table().CardsLeft, 52);
        EXPECT_TRUE(pauses.empty());
    };
    PlaySteps({
        [&] {
            Lay(Builder()
                    .Column(0, {Card(5, Spades), Card(1, Hearts)})
                    .Column(1, {})
                    .Column(2, {Card(12, Clubs), Card(6, Diamonds)})
                    .Column(3, {Card(9, Spades)})
                    .Column(4, {})
                    .Column(5, {Card(13, Clubs)})
                    .Column(6, {Card(13, Diamonds)})
                    .Column(7, {Card(11, Spades)})
                    .Room(0, Card(9, Diamonds))
                    .Room(1, Card(8, Clubs)));
        },
        [&] {
            aceStays();
            Drag(OnRoom(0), OnRoom(2));
            EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Room -> free Room:  9 of Diamonds");
            EXPECT_TRUE(table().Rooms[2].occupied);
            EXPECT_TRUE(form->Session().Flags().UndoEnabled);
        },
        [&] {
            aceStays();
            Drag(OnRoom(1), InEmptyColumn(1, 40));
            EXPECT_EQ(form->StatusText(StatusPanel::Right), "Room -> Column:  8 of Clubs");
            EXPECT_EQ(table().Columns[1].card[0], Card(8, Clubs));
        },
        [&] {
            aceStays();
            Drag(OnLastCard(2), InEmptyColumn(4, 40));
            EXPECT_EQ(form->StatusText(StatusPanel::Right), "Deck -> Column:  6 of Diamonds");
            EXPECT_EQ(table().Columns[4].card[0], Card(6, Diamonds));
        },
        [&] {
            aceStays();
            Drag(OnLastCard(3), OnRoom(0));
            EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Deck -> free Room:  9 of Spades");
            EXPECT_FALSE(table().AutoTransferHeld);
        },
        [&] {
            EXPECT_TRUE(table().Piles[0].occupied);
            EXPECT_EQ(table().Piles[0].card, Card(1, Hearts));
            EXPECT_EQ(game2::LastSlot(table(), 0), 0);
            EXPECT_EQ(table().CardsLeft, 51);
            EXPECT_EQ(form->StatusText(StatusPanel::Right), "Autom. -> Pile[ 1 ]: Ace of Hearts");
            EXPECT_EQ(form->StatusText(StatusPanel::Left), " Number of Cards left:  51");
            ASSERT_EQ(Flights().size(), 1u);
        },
    });
    EXPECT_TRUE(messages.empty());
}

// With the transfer details on, a Column growing to ten cards switches the
// details panel off with "Transfer Details off by lack of space.", and again
// when it grows deeper still. The Show button stays hidden and "&Show
// Moves" disabled for the whole game, and the panel refresh timer is not
// started.
TEST_F(AutoTransferWindowTest, DeepColumnSwitchesTheDetailsOffAtEachNewDepth)
{
    OpenGameWindow();
    form->Settings().TransferDetails = true;
    const auto showStaysOff = [&] {
        EXPECT_TRUE(tests::Control<QPushButton>(*form, "ShowBtn1")->isHidden());
        EXPECT_FALSE(tests::Control<QAction>(*form, "MoveShow1")->isEnabled());
        EXPECT_FALSE(tests::Control<QPushButton>(*form, "ShowBtn1")->isEnabled());
        EXPECT_FALSE(form->Session().Flags().ShowEnabled);
        EXPECT_FALSE(tests::Control<QTimer>(*form, "Timer2")->isActive());
        // Neither command can be given.
        tests::Control<QAction>(*form, "MoveShow1")->trigger();
        QTest::mouseClick(tests::Control<QPushButton>(*form, "ShowBtn1"), Qt::LeftButton);
        EXPECT_FALSE(form->Session().Flags().ShowMoves);
    };
    PlaySteps({
        [&] {
            EXPECT_TRUE(form->Session().Panel().DetailsShown());
            showStaysOff();
            // Column 8 holds nine cards (its last in slot 8): no lack of
            // space yet. Aces lie under the cards that will make it deeper.
            Lay(Builder()
                    .Column(0, {Card(13, Spades), Card(1, Hearts), Card(8, Hearts)})
                    .Column(1, {Card(13, Hearts), Card(1, Diamonds), Card(7, Spades)})
                    .Column(2, {Card(12, Spades)})
                    .Column(3, {Card(11, Hearts)})
                    .Column(4, {Card(10, Diamonds)})
                    .Column(5, {Card(9, Hearts)})
                    .Column(6, {Card(4, Hearts)})
                    .Column(7,
                            {Card(12, Clubs), Card(11, Diamonds), Card(10, Clubs), Card(4, Clubs), Card(3, Diamonds),
                             Card(6, Clubs), Card(5, Diamonds), Card(10, Spades), Card(9, Clubs)}));
            // Dragging explains the transfer in the details panel.
            Press(OnLastCard(0));
            Move(OnLastCard(7));
            ASSERT_TRUE(PanelLine(6, 4));
            EXPECT_EQ(PanelLine(6, 4)->text, "Card Tranfer Info");
            Release(OnLastCard(7));
            EXPECT_EQ(game2::LastSlot(table(), 7), 9);
        },
        [&] {
            // The uncovered Ace went up first; on the next pass the deep
            // Column was seen.
            EXPECT_EQ(table().Piles[0].card, Card(1, Hearts));
            EXPECT_EQ(form->StatusText(StatusPanel::Left), "Transfer Details off by lack of space.");
            EXPECT_FALSE(form->Session().Panel().DetailsShown());
            EXPECT_TRUE(form->Session().Panel().Lines().empty());
            EXPECT_TRUE(PanelBlankOnWindow());
            EXPECT_EQ(table().DeepestSlot, 9);
            EXPECT_TRUE(form->Settings().TransferDetails) << "the setting stays";
            showStaysOff();

            Press(OnLastCard(1));
            EXPECT_EQ(form->StatusText(StatusPanel::Left), "Card selected: 7 of Spades");
            Move(OnLastCard(7));
            EXPECT_TRUE(form->Session().Panel().Lines().empty()) << "no details any more";
            Release(OnLastCard(7));
            EXPECT_EQ(game2::LastSlot(table(), 7), 10);
        },
        [&] {
            EXPECT_EQ(table().Piles[1].card, Card(1, Diamonds));
            EXPECT_EQ(form->StatusText(StatusPanel::Left), "Transfer Details off by lack of space.");
            EXPECT_EQ(table().DeepestSlot, 10);
            EXPECT_TRUE(PanelBlankOnWindow());
            showStaysOff();
            // Another pass at the same depth says nothing new.
            form->SetStatusText(StatusPanel::Left, "");
        },
        [&] { EXPECT_EQ(form->StatusText(StatusPanel::Left), ""); },
    });
    EXPECT_TRUE(messages.empty());
}
