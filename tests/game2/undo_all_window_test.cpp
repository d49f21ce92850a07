// SPDX-License-Identifier: GPL-3.0-or-later
// "Undo &All the Way", "&Redo Move" and "&Keep Game on Exit" on the real
// window: the options ticked by mouse and by their menu letters and kept in
// the settings file, the steps by Ctrl+Z, Ctrl+Shift+Z and the Undo button
// with the screen reader told each one, and a game kept over a restart of
// the window, drawn again pixel for pixel.
#include "tests/game2/game_fixture.h"
#include "tests/game2/heard_events.h"
#include "tests/support/form_controls.h"

#include "game2/core/table_position.h"
#include "game2/session/kept_game_file.h"
#include "game2/solver/solver.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>

#include <string>
#include <vector>

using namespace gametest;
using platform::MsgAnswer;

class UndoAllWindowTest : public GameTest {
protected:
    QAction* Action(const char* name) const { return tests::Control<QAction>(*form, name); }

    // The settings file's value `name`, as another start reads it.
    QString Stored(const char* name) const
    {
        const QSettings file(game2::SettingsStore::FileName(game2::SettingsKeyPath), QSettings::IniFormat);
        return file.value(name).toString();
    }

    static void StoreOptions(int undoAll, int keepGame)
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields); // first run: writes the defaults
        fields.UndoAll = undoAll;
        fields.KeepGame = keepGame;
        game2::SaveUndoAll(fields);
        game2::SaveKeepGame(fields);
    }

    // The window with its pictures, active: its shortcuts act.
    void OpenActiveWindow()
    {
        OpenGameWindow();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The menu of the menu bar's `title` opened by a click on its title.
    QMenu* ClickMenu(const QString& title)
    {
        QMenuBar* bar = form->menuBar();
        for (QAction* menu : bar->actions())
            if (menu->text() == title) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu).center());
                EXPECT_TRUE(tests::SpinUntil([&] { return menu->menu()->isVisible(); }, 5000)) << title.toStdString();
                return menu->menu();
            }
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }

    void Settle()
    {
        ASSERT_TRUE(tests::SpinUntil([this] { return !form->Session().PassPending() && form->Session().Playing(); }));
    }

    // Deal 12345 and its solver line.
    std::vector<std::string> DealWithLine()
    {
        form->Session().DealNumber(12345);
        Settle();
        game2::solver::SolveLimits limits;
        limits.positions = 2'000'000;
        const game2::solver::SolveResult result = game2::solver::Solve(table(), limits);
        EXPECT_EQ(result.verdict, game2::solver::Verdict::Won);
        std::vector<std::string> line;
        for (const game2::solver::SolverMove& move : result.line)
            line.push_back(game2::solver::FormatMove(move));
        return line;
    }

    // A move by its quick keys, "Move more than one card ?" answered as the
    // move says.
    void Keys(const std::string& move)
    {
        if (move.find('/') != std::string::npos)
            Expect(MsgAnswer::Yes);
        QTest::keyClick(form->TableArea(), move[0]);
        QTest::keyClick(form->TableArea(), move[1]);
        Settle();
    }

    game2::TablePosition Position() const { return game2::PositionOf(table()); }
};

// Ticked by a click on the menu and its item, cleared by Alt and the
// item's letter; each change reaches the settings file at once.
TEST_F(UndoAllWindowTest, TheOptionsTickByMouseAndByTheirLetters)
{
    ASSERT_NO_FATAL_FAILURE(OpenActiveWindow());
    const struct {
        const char* menu;
        Qt::Key menuKey;
        const char* item;
        Qt::Key itemKey;
        const char* value;
        bool game2::SettingsFields::*field;
    } options[] = {
        {"&Move", Qt::Key_M, "UndoAll1", Qt::Key_A, "UndoAll", &game2::SettingsFields::UndoAll},
        {"&Game", Qt::Key_G, "KeepGame1", Qt::Key_K, "KeepGame", &game2::SettingsFields::KeepGame},
    };
    for (const auto& option : options) {
        SCOPED_TRACE(option.item);
        EXPECT_FALSE(Action(option.item)->isChecked());
        QMenu* menu = ClickMenu(option.menu);
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Action(option.item)).center());
        EXPECT_TRUE(Action(option.item)->isChecked());
        EXPECT_TRUE(form->Settings().*option.field);
        EXPECT_EQ(Stored(option.value), "1");

        QTest::keyClick(form.get(), option.menuKey, Qt::AltModifier);
        ASSERT_TRUE(tests::SpinUntil([&] { return menu->isVisible(); }, 5000));
        QTest::keyClick(menu, option.itemKey);
        EXPECT_FALSE(Action(option.item)->isChecked());
        EXPECT_FALSE(form->Settings().*option.field);
        EXPECT_EQ(Stored(option.value), "0");
    }
}

TEST_F(UndoAllWindowTest, ASettingsFileWithoutTheOptionsStartsWithBothOff)
{
    game2::SettingsFields fields;
    game2::LoadSettings(fields);
    ASSERT_EQ(Stored("UndoAll"), "");
    ASSERT_EQ(Stored("KeepGame"), "");
    OpenGameWindow();
    EXPECT_FALSE(form->Settings().UndoAll);
    EXPECT_FALSE(form->Settings().KeepGame);
    EXPECT_FALSE(Action("UndoAll1")->isChecked());
    EXPECT_FALSE(Action("KeepGame1")->isChecked());
    EXPECT_FALSE(Action("MoveRedo1")->isEnabled());
}

// Ctrl+Z, Ctrl+Shift+Z and the Undo button step through the game; the
// screen reader hears the places each step changes, as after a move.
TEST_F(UndoAllWindowTest, UndoAndRedoByKeysAndButtonAreHeardAsMoves)
{
    StoreOptions(1, 0);
    ASSERT_NO_FATAL_FAILURE(OpenActiveWindow());
    const std::vector<std::string> line = DealWithLine();
    std::vector<game2::TablePosition> before;
    for (int i = 0; i < 6; ++i) {
        before.push_back(Position());
        ASSERT_NO_FATAL_FAILURE(Keys(line[i]));
    }
    const game2::TablePosition played = Position();
    EXPECT_EQ(Action("MoveRedo1")->shortcut(), QKeySequence("Ctrl+Shift+Z"));
    EXPECT_FALSE(Action("MoveRedo1")->isEnabled());

    HeardEvents heard;
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    game2::TablePosition expected = before[5];
    expected.autoTransferHeld = true;
    EXPECT_EQ(Position(), expected);
    const std::string from = "description: Column " + std::string(1, line[5][0]);
    std::multiset<std::string> events = heard.Take();
    EXPECT_GE(events.count(from), 1u) << "the undo tells the place the card came back to";
    EXPECT_TRUE(Action("MoveRedo1")->isEnabled());
    EXPECT_TRUE(Action("MoveUndo1")->isEnabled());

    // The button takes back the move before.
    auto* button = tests::Control<QPushButton>(*form, "UndoBtn1");
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
    expected = before[4];
    expected.autoTransferHeld = true;
    EXPECT_EQ(Position(), expected);
    heard.Take();

    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        Settle();
        events = heard.Take();
        EXPECT_GE(events.count("description: Column " + std::string(1, line[4 + i][0])), 1u)
            << "the redo of " << line[4 + i] << " is heard";
    }
    EXPECT_EQ(Position(), played);
    EXPECT_FALSE(Action("MoveRedo1")->isEnabled());

    // Cleared, the history's commands go: Redo greyed, Undo back at the next move.
    Action("UndoAll1")->trigger();
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Position(), played);
    EXPECT_FALSE(Action("MoveRedo1")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Keys(line[6]));
    EXPECT_TRUE(Action("MoveUndo1")->isEnabled());
}

// Ctrl+Q during a game asks nothing and counts nothing; the next window
// shows the same table where it was left, its deal and its history.
TEST_F(UndoAllWindowTest, AKeptGameComesBackInTheNextWindow)
{
    StoreOptions(1, 1);
    ASSERT_NO_FATAL_FAILURE(OpenActiveWindow());
    const std::vector<std::string> line = DealWithLine();
    for (int i = 0; i < 8; ++i)
        ASSERT_NO_FATAL_FAILURE(Keys(line[i]));
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    const game2::TablePosition table = Position();
    // The table as a full repaint draws it, without the keyboard's frame,
    // which a new window does not show either (a click beside the table
    // takes it away).
    QTest::mouseClick(form->TableArea(), Qt::RightButton, {}, QPoint(900, 700));
    ASSERT_FALSE(form->TableArea()->KeyFrameShown());
    form->Session().MarkAllForRepaint();
    form->TableArea()->PaintTable();
    const QImage shown = form->TableArea()->WindowImage();
    const game2::MoveHistory history = form->Session().UndoHistory();

    messages.clear();
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(tests::SpinUntil([this] { return !form->isVisible(); }, 5000));
    EXPECT_TRUE(messages.empty()) << "no question, no box";
    EXPECT_EQ(Stored("Games Lost"), "0");
    ASSERT_TRUE(QFile::exists(KeptGameFilePath()));
    form.reset();

    OpenGameWindow();
    ASSERT_TRUE(tests::SpinUntil([this] { return form->Session().Playing() && !form->Session().PassPending(); }));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Position(), table);
    EXPECT_EQ(form->Session().UndoHistory().Done(), history.Done());
    EXPECT_EQ(form->Session().UndoHistory().Undone(), history.Undone());
    EXPECT_EQ(tests::Control<QLabel>(*form, "DealLabel")->text(), "Deal 12345");
    EXPECT_TRUE(tests::Control<QPushButton>(*form, "UndoBtn1")->isVisible());
    EXPECT_TRUE(Action("MoveRedo1")->isEnabled());
    EXPECT_EQ(form->TableArea()->WindowImage(), shown) << "the table is drawn as it was left";
    EXPECT_FALSE(QFile::exists(KeptGameFilePath()));
}

// A foreign file is told through the program's message box, with the
// program's caption and the error icon; the table stays empty.
TEST_F(UndoAllWindowTest, AForeignKeptFileIsToldInABox)
{
    StoreOptions(0, 1);
    {
        QFile file(KeptGameFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nGames Won=3\n");
    }
    Expect(MsgAnswer::Ok);
    OpenGameWindow();
    ASSERT_TRUE(tests::SpinUntil([this] { return !messages.empty(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("it is not a game kept by this program")) << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].caption, "Tarvola - Orvant Edition, V2.0");
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(messages[0].buttons, platform::MsgButtons::Ok);
    EXPECT_FALSE(table().GameRunning);
    EXPECT_TRUE(QFile::exists(KeptGameFilePath() + ".damaged"));
}
