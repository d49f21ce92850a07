// SPDX-License-Identifier: GPL-3.0-or-later
// "&Hint" and "Winnable deals only" through the real window: the hint's
// text and flash leave the game as it was, a deal is won by following the
// hints alone, and "&New game" passes over a deal that cannot be won.
#include "tests/core/table_equality.h"
#include "tests/support/form_controls.h"
#include "tests/game2/game_fixture.h"

#include "game2/window/select_deal_dialog.h"

#include <QLabel>
#include <QTest>
#include <QRegularExpression>

using namespace gametest;
using platform::MsgAnswer;

namespace {

// A deal the solver proves cannot be won.
constexpr std::uint32_t LostDeal = 39891;

} // namespace

class HintWindowTest : public GameTest {
protected:
    // Asks for a hint and lets its search answer.
    void AskHint()
    {
        tests::Control<QAction>(*form, "MoveHint1")->trigger();
        ASSERT_TRUE(tests::SpinUntil([this] { return !form->Session().HintRunning(); }, 10000));
    }

    QPoint OnPlace(game2::Place place)
    {
        switch (place.kind) {
        case game2::PlaceKind::Room: return OnRoom(place.index);
        case game2::PlaceKind::Pile: return OnPile(place.index);
        case game2::PlaceKind::Column:
            if (game2::LastSlot(table(), place.index) >= 0)
                return OnLastCard(place.index);
            return InEmptyColumn(place.index, 40);
        case game2::PlaceKind::None: break;
        }
        return {};
    }
};

// The hint names a move on a winning line and flashes its card and target
// for about a second; the table, the undo copy, the commands and the
// counters stay as they were.
TEST_F(HintWindowTest, TheHintNamesAMoveFlashesItAndChangesNothing)
{
    OpenGameWindow();
    platform::SetCalendarSecondsOverride(1765500000);
    PlaySteps({[&] {
        const game2::Table before = table();
        const GameFlags flags = form->Session().Flags();
        const game2::SettingsFields stored = Stored();
        const QImage shownBefore = form->TableArea()->WindowImage();
        AskHint();
        const QString text = form->StatusText(StatusPanel::Right);
        const std::optional<HintMove> move = ReadHint(text);
        ASSERT_TRUE(move) << text.toStdString();

        // Inverted on the window where the card to move lies.
        const QPoint card = OnPlace(move->from);
        const QRgb now = form->TableArea()->WindowImage().pixel(card);
        EXPECT_EQ(now & 0xffffff, ~shownBefore.pixel(card) & 0xffffff);

        EXPECT_TRUE(game2::testing::SameCardPlaces(table(), before));
        EXPECT_EQ(table().SelectState, game2::Selection::None);
        EXPECT_EQ(table().UndoSaved, before.UndoSaved);
        EXPECT_EQ(table().CardsLeft, before.CardsLeft);
        EXPECT_EQ(form->Session().Flags().UndoEnabled, flags.UndoEnabled);
        const game2::SettingsFields after = Stored();
        EXPECT_EQ(after.GamesWon, stored.GamesWon);
        EXPECT_EQ(after.GamesLost, stored.GamesLost);

        // About a second later the table shows as it did.
        QTest::qWait(1200);
        EXPECT_EQ(form->TableArea()->WindowImage().pixel(card), shownBefore.pixel(card));
    }});
}

// A deal that can be won is won by doing what the hints say, one after the
// other, with the mouse.
TEST_F(HintWindowTest, FollowingTheHintsWinsTheDeal)
{
    OpenGameWindow();
    WinByFollowingHints([this] { tests::Control<QAction>(*form, "MoveHint1")->trigger(); },
                        [this](game2::Place place) { Click(OnPlace(place)); });
}

// "Winnable deals only" is recorded at once; with it "&New game" passes over
// a deal with no winning line and deals the next one that can be won.
TEST_F(HintWindowTest, WinnableDealsOnlyPassesOverADealThatCannotBeWon)
{
    OpenGameWindow();
    EXPECT_FALSE(tests::Control<QAction>(*form, "WinnableOnly1")->isChecked());
    tests::Control<QAction>(*form, "WinnableOnly1")->trigger();
    EXPECT_TRUE(Stored().WinnableOnly);
    platform::SetCalendarSecondsOverride(LostDeal);
    PlaySteps({[&] {
        EXPECT_EQ(form->Session().LastDeal(), LostDeal + 1);
        EXPECT_EQ(tests::Control<QLabel>(*form, "DealLabel")->text(), QString("Deal %1").arg(LostDeal + 1));
        EXPECT_EQ(ColumnCards(table()), ColumnCards(DealtTable(LostDeal + 1, Cards())));
    }});
    // Off again, the clock's second is dealt as it is.
    tests::Control<QAction>(*form, "WinnableOnly1")->trigger();
    EXPECT_FALSE(Stored().WinnableOnly);
    PlaySteps({[&] { EXPECT_EQ(form->Session().LastDeal(), LostDeal); }});
}

// The window closed while "Winnable deals only" still looks for a deal (the
// player quits at once after "&New game"): the search ends with the window,
// nothing is dealt, and no search goes on without it.
TEST_F(HintWindowTest, ClosingTheWindowEndsTheSearchForAWinnableDeal)
{
    OpenGameWindow();
    tests::Control<QAction>(*form, "WinnableOnly1")->trigger();
    platform::SetCalendarSecondsOverride(LostDeal);
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    tests::Control<QAction>(*form, "NewGame1")->trigger();
    EXPECT_TRUE(tests::SpinUntil([this] { return !form->isVisible(); }, 5000));
    EXPECT_FALSE(form->Session().SeekingDeal());
    EXPECT_FALSE(form->Session().HintRunning()) << "no search runs on for a closed window";
    // Long enough for a search that went on to answer and deal.
    QTest::qWait(300);
    EXPECT_FALSE(form->Session().Table().GameDealt);
    EXPECT_FALSE(form->Session().LastDeal().has_value());
}

// A settings file from before the option has no "WinnableOnly": it starts
// as before, with the option off, and the value is written only when the
// player ticks it.
TEST_F(HintWindowTest, ASettingsFileWithoutWinnableOnlyStartsWithItOff)
{
    OpenGameWindow();
    const QString file = settingsDir.path() + "/Projects/Zuvuvoz2.0.ini";
    const auto holds = [&](const char* text) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
    };
    EXPECT_FALSE(holds("WinnableOnly"));
    EXPECT_FALSE(tests::Control<QAction>(*form, "WinnableOnly1")->isChecked());
    tests::Control<QAction>(*form, "WinnableOnly1")->trigger();
    EXPECT_TRUE(holds("WinnableOnly=1"));
    CloseWindow();
    OpenGameWindow();
    EXPECT_TRUE(tests::Control<QAction>(*form, "WinnableOnly1")->isChecked());
    EXPECT_TRUE(form->Settings().WinnableOnly);
}

// A hint answers for the table as it is. After two moves of its line and an
// undo of the second, the table holds the cards of the line's second table
// but its automatic transfer is held; with a card held the move is to be
// found without it. Both are searched afresh, and the answer is a move the
// game makes from the table as it lies.
TEST_F(HintWindowTest, AfterAnUndoOrWithACardHeldTheHintAnswersForTheTableAsItIs)
{
    OpenGameWindow();
    platform::SetCalendarSecondsOverride(1765500000);
    const auto follow = [&] {
        AskHint();
        const std::optional<HintMove> move = ReadHint(form->StatusText(StatusPanel::Right));
        ASSERT_TRUE(move);
        Click(OnPlace(move->from));
        if (game2::JudgeDropOn(table(), move->to).verdict.askMoreThanOne)
            Expect(move->cards > 1 ? MsgAnswer::Yes : MsgAnswer::No);
        Click(OnPlace(move->to));
        ASSERT_EQ(table().SelectState, game2::Selection::None);
    };
    // The hint's move is one the game makes on a copy of the table as it is.
    const auto answerFits = [&] {
        const std::optional<HintMove> move = ReadHint(form->StatusText(StatusPanel::Right));
        ASSERT_TRUE(move) << form->StatusText(StatusPanel::Right).toStdString();
        game2::Table copy = table();
        if (copy.SelectState != game2::Selection::None)
            game2::Deselect(copy);
        EXPECT_TRUE(game2::PlayMove(copy, Cards(), move->from, move->to, move->cards));
    };
    PlaySteps({
        follow,
        follow,
        [&] {
            ASSERT_TRUE(form->Session().Flags().UndoEnabled);
            tests::Control<QAction>(*form, "MoveUndo1")->trigger();
            ASSERT_TRUE(table().AutoTransferHeld);
            tests::Control<QAction>(*form, "MoveHint1")->trigger();
            EXPECT_TRUE(form->Session().HintRunning()) << "the line found before the undo was taken as it was";
            ASSERT_TRUE(tests::SpinUntil([this] { return !form->Session().HintRunning(); }, 10000));
            answerFits();
        },
        [&] {
            // A card held: the hint searches the table with the card back.
            Click(OnLastCard(0));
            ASSERT_NE(table().SelectState, game2::Selection::None);
            tests::Control<QAction>(*form, "MoveHint1")->trigger();
            EXPECT_TRUE(form->Session().HintRunning()) << "the line was taken without a look at the card held";
            ASSERT_TRUE(tests::SpinUntil([this] { return !form->Session().HintRunning(); }, 10000));
            answerFits();
            form->Session().PutBack();
        },
    });
}
