// A fresh main window per test: its own settings folder, a fixed clock,
// instant pauses, and every message box answered from a script and recorded.
#pragma once

#include "platform/clock.h"
#include "game2/form1.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "platform/screen.h"
#include "game2/table_area.h"
#include "game2/core/table_state.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        game2::ResetGameState();
        platform::SetScreenHeightOverride(1024);
        platform::SetCalendarSecondsOverride(0);
        platform::SetTimeOfDayOverride(0.5);
        platform::SetPauseRecorder([this](int ms) { pauses.push_back(ms); });
        platform::SetMessageResponder([this](const platform::MessageRecord& box) {
            messages.push_back(box);
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected message box: " << box.caption.toStdString() << " / "
                              << box.text.toStdString();
                return box.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::No
                                                                  : platform::MsgAnswer::Ok;
            }
            const platform::MsgAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }

    void TearDown() override
    {
        if (form) {
            game2::G.GameRunning = false; // closing must not ask
            form->close();
            form.reset();
        }
        platform::SetMessageResponder({});
        platform::SetPauseRecorder({});
        platform::SetScreenHeightOverride(std::nullopt);
        platform::SetCalendarSecondsOverride(std::nullopt);
        platform::SetTimeOfDayOverride(std::nullopt);
        EXPECT_TRUE(answers.empty()) << "scripted answers left over";
    }

    // Builds and shows the main window; `settingsIni` is written first when
    // given (the text of the settings file).
    void OpenWindow()
    {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
    }

    // Lets the event loop run until it blocks, so that the idle handler
    // runs (and what it queued runs too).
    void RunIdle()
    {
        for (int i = 0; i < 3; ++i) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }

    void Expect(platform::MsgAnswer answer) { answers.push_back(answer); }

    QTemporaryDir settingsDir;
    std::unique_ptr<TForm1> form;
    std::vector<platform::MessageRecord> messages;
    std::deque<platform::MsgAnswer> answers;
    std::vector<int> pauses;
};
