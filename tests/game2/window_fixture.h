// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh main window per test: its own settings folder, a fixed clock,
// instant pauses, and every message box answered from a script and recorded.
// The window owns its table; nothing is shared between tests.
#pragma once

#include "game2/window/form1.h"
#include "tests/support/form_controls.h"
#include "game2/window/table_area.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "platform/screen.h"
#include "settings/settings_ops.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_answers.h"
#include "tests/support/window_helpers.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        platform::SetScreenHeightOverride(1024);
        platform::SetCalendarSecondsOverride(0);
        platform::SetTimeOfDayOverride(0.5);
        platform::SetPauseRecorder([this](int ms) { pauses.push_back(ms); });
        platform::SetMessageResponder(tests::ScriptedAnswers(messages, answers));
    }

    void TearDown() override
    {
        CloseWindow();
        platform::SetMessageResponder({});
        platform::SetPauseRecorder({});
        platform::SetScreenHeightOverride(std::nullopt);
        platform::SetCalendarSecondsOverride(std::nullopt);
        platform::SetTimeOfDayOverride(std::nullopt);
        EXPECT_TRUE(answers.empty()) << "scripted answers left over";
    }

    // Builds and shows the main window.
    void OpenWindow()
    {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
    }

    // Closes the window without the question a running game asks.
    void CloseWindow()
    {
        if (!form)
            return;
        form->Session().StopForExit();
        form->close();
        form.reset();
    }

    // Changes the session's table or flags in place, as a test sets up a
    // position.
    void ChangeTable(const std::function<void(game2::Table&)>& change)
    {
        game2::Table table = form->Session().Table();
        change(table);
        form->Session().LayTable(table);
    }
    void ChangeFlags(const std::function<void(GameFlags&)>& change)
    {
        GameFlags flags = form->Session().Flags();
        change(flags);
        form->Session().LayFlags(flags);
    }

    // Lets the event loop go idle a few times, so that the idle handler runs
    // and what it queued runs too.
    static void RunIdle(int times = 3) { tests::RunIdle(times); }

    // Deals a game with "&New game" and runs `whilePlaying` once the dealt
    // game waits for the player (its game loop has no pass due); a game
    // still dealt afterwards is ended from outside (counted as lost), and
    // the game loop is run to its end.
    void PlayNewGame(const std::function<void()>& whilePlaying)
    {
        PlayGameFrom(tests::Control<QAction>(*form, "NewGame1"), whilePlaying);
    }

    // The same for the game a command deals ("&New game", "Select &Deal...",
    // "&Replay Deal").
    void PlayGameFrom(QAction* command, const std::function<void()>& whilePlaying)
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        bool queued = false;
        bool played = false;
        const QMetaObject::Connection waiting =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, form.get(), [&] {
                // The game the command deals waits for the player, not a
                // dialog the command shows first.
                if (queued || !form->Session().Table().GameRunning || form->Session().PassPending() ||
                    QApplication::activeModalWidget())
                    return;
                queued = true;
                QTimer::singleShot(0, form.get(), [&] {
                    played = true;
                    whilePlaying();
                    if (form->Session().Table().GameRunning || form->Session().Table().GameDealt)
                        form->Session().RecordLoss();
                });
                dispatcher->wakeUp();
            });
        command->trigger();
        const bool done = tests::SpinUntil([&] { return played; });
        QObject::disconnect(waiting);
        ASSERT_TRUE(done) << "the dealt game never waited for the player";
        ASSERT_TRUE(tests::SpinUntil([&] { return !form->Session().Playing(); })) << "the game loop did not end";
    }

    // Writes the settings file with "OrigCardSize" = 0 (large cards) before
    // the window opens.
    static void UseLargeCards()
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields); // first run: writes the defaults
        game2::SettingsStore store;
        ASSERT_TRUE(store.Open(game2::SettingsKeyPath, true));
        store.PutInt("OrigCardSize", 0);
        store.Close();
    }

    void Expect(platform::MsgAnswer answer) { answers.push_back(answer); }

    // Draws the side picture from a path that cannot be read: the one box
    // says so, no picture is kept, and the window is left as it was.
    void ExpectSidePictureRefused()
    {
        messages.clear();
        const QImage before = form->TableArea()->WindowImage();
        Expect(platform::MsgAnswer::Ok);
        form->TableArea()->DrawSidePicture();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Unable to load side-window Bitmap.");
        EXPECT_EQ(messages[0].caption, " Load Error");
        EXPECT_EQ(messages[0].icon, platform::MsgIcon::Error);
        EXPECT_EQ(messages[0].buttons, platform::MsgButtons::Ok);
        EXPECT_TRUE(form->TableArea()->PictureBitmap().isNull());
        EXPECT_EQ(form->TableArea()->WindowImage(), before);
    }

    QTemporaryDir settingsDir;
    std::unique_ptr<TForm1> form;
    std::vector<platform::MessageRecord> messages;
    std::deque<platform::MsgAnswer> answers;
    std::vector<int> pauses;
};

// While it lives, the lock timer's time-out comes the moment a wait for the
// table lock would block for it, instead of after 100 ms of the clock. It
// records the lock count at each time-out it delivers, so a test sees how
// many levels were broken and that the lock was still held when each
// time-out came.
class LockTimeOuts {
public:
    explicit LockTimeOuts(TForm1& form) : form_(form)
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        idle_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this, dispatcher] {
            if (form_.Session().Lock().LockCount() == 0 || !tests::Control<QTimer>(form_, "Timer3")->isActive())
                return;
            countsAtTimeOut_.push_back(form_.Session().Lock().LockCount());
            intervals_.push_back(tests::Control<QTimer>(form_, "Timer3")->interval());
            tests::FireTimer(*tests::Control<QTimer>(form_, "Timer3"));
            dispatcher->wakeUp(); // the wait looks at the time-out before it blocks again
        });
    }
    ~LockTimeOuts() { QObject::disconnect(idle_); }
    LockTimeOuts(const LockTimeOuts&) = delete;
    LockTimeOuts& operator=(const LockTimeOuts&) = delete;

    const std::vector<int>& CountsAtTimeOut() const { return countsAtTimeOut_; }
    // The lock timer's interval at each time-out.
    const std::vector<int>& Intervals() const { return intervals_; }
    void Forget()
    {
        countsAtTimeOut_.clear();
        intervals_.clear();
    }

private:
    TForm1& form_;
    QMetaObject::Connection idle_;
    std::vector<int> countsAtTimeOut_;
    std::vector<int> intervals_;
};
