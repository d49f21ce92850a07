// SPDX-License-Identifier: GPL-3.0-or-later
// A preferences dialog per test, opened the way "&Preferences" opens it,
// over a settings file of the test's own. The card table window is a fake
// that holds the settings in memory and records what the dialog tells it;
// pauses are instant and recorded; every message box is answered and
// recorded, and one that a test did not expect fails it.
#pragma once

#include "Pref2/pref_dlg1.h"
#include "Pref2/prefs_host.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "settings/settings_ops.h"
#include "tests/settings/settings_test_env.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The card table window as the dialog sees it.
class FakeHost : public PrefsHost {
public:
    game2::SettingsFields& Settings() override { return fields; }
    QSize SideArea() const override { return sideArea; }
    void SetMoveDelay(int delay) override { calls.push_back("MoveDelay " + std::to_string(delay)); }
    void SetDetailsShown(bool shown) override { calls.push_back(shown ? "DetailsShown 1" : "DetailsShown 0"); }
    void ResetDeepestSlot() override { calls.push_back("DeepestSlot 0"); }
    void SetPrefsChanged() override { calls.push_back("PrefsChanged"); }

    game2::SettingsFields fields;
    QSize sideArea{605, 912};
    std::vector<std::string> calls;
};

enum Tab { DisplayTab = 0, PathTab = 1, SuitTab = 2, SpeedTab = 3 };

// The settings file the dialogs of these tests start from: the playing time
// shown (no transfer reports), transfer details and side picture on, speed
// 3, Piles 0..3 for Clubs, Diamonds, Hearts, Spades, and a picture path.
inline QByteArray PrefsFile() { return game2::test::FullFile(); }

class PrefDlgTest : public game2::test::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        platform::SetPauseRecorder([this](int ms) {
            pauses.push_back(ms);
            if (onPause)
                onPause();
        });
        platform::SetMessageResponder([this](const platform::MessageRecord& box) {
            messages.push_back(box);
            if (expectedMessages == 0)
                ADD_FAILURE() << "unexpected message box: " << box.caption.toStdString() << " / "
                              << box.text.toStdString();
            else
                --expectedMessages;
            return platform::MsgAnswer::Ok;
        });
        Open(PrefsFile());
    }

    void TearDown() override
    {
        dlg.reset();
        platform::SetMessageResponder({});
        platform::SetPauseRecorder({});
        EXPECT_EQ(expectedMessages, 0) << "an expected message box did not come";
    }

    // Writes the settings file, loads it as the card table window does at
    // start-up, creates the dialog and opens it from the menu.
    void Open(const QByteArray& settingsFile)
    {
        dlg.reset();
        WriteRaw(settingsFile);
        host.fields = {};
        game2::LoadSettings(host.fields);
        host.calls.clear();
        game2::SettingsStore::ClearWriteLog();
        stored = RawValues();
        dlg = std::make_unique<TPrefDlg1>(host);
        dlg->OpenFromMenu();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }

    template <class T> T* Get(const char* name) const
    {
        T* widget = dlg->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            ADD_FAILURE() << "no " << name;
        return widget;
    }

    QTabWidget* Pages() const { return Get<QTabWidget>("PageControl1"); }
    QLabel* Label(const char* name) const { return Get<QLabel>(name); }
    QPushButton* Ok() const { return Get<QPushButton>("Button1"); }
    QLineEdit* PathBox() const { return Get<QLineEdit>("Edit1"); }
    QSlider* Slider() const { return Get<QSlider>("TrackBar1"); }
    QPushButton* SuitButton(int k) const { return Get<QPushButton>(("BitBtn" + std::to_string(k)).c_str()); }

    QString Status() const { return Get<QStatusBar>("StatusBar1")->currentMessage(); }
    int CurrentTab() const { return Pages()->currentIndex(); }
    QColor Background(const char* label) const
    {
        QLabel* l = Label(label);
        return l->autoFillBackground() ? l->palette().color(QPalette::Window) : QColor();
    }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void ClickTab(int index) const
    {
        QTabBar* bar = Pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void PressSuits(const std::vector<int>& buttons) const
    {
        for (int k : buttons)
            Click(SuitButton(k));
    }

    // Lets the dialog's timer fire now, the way it fires when its time is
    // up, and returns the interval it was started with (0 when it was not
    // running; it is not fired then).
    int FireTimer() const
    {
        QTimer* timer = dlg->Timer1();
        if (!timer->isActive())
            return 0;
        const int interval = timer->interval();
        QTimerEvent due(timer->timerId());
        QCoreApplication::sendEvent(timer, &due);
        return interval;
    }

    // The values of the settings file that differ from what it held when
    // the dialog was opened.
    std::map<std::string, std::string> ChangedValues() const
    {
        std::map<std::string, std::string> changed;
        for (const auto& [name, value] : RawValues()) {
            auto before = stored.find(name);
            if (before == stored.end() || before->second != value)
                changed[name] = value;
        }
        return changed;
    }

    // The settings folder becomes one in which no settings file can be
    // written: its "Projects" folder is taken by a regular file. (Root
    // ignores file modes, but no one creates a file below a regular file.)
    void BlockTheStore()
    {
        ASSERT_TRUE(blockedDir.isValid());
        QFile blocker(blockedDir.path() + "/Projects");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        UseConfigDir(blockedDir.path());
    }

    FakeHost host;
    std::unique_ptr<TPrefDlg1> dlg;
    std::map<std::string, std::string> stored;
    std::vector<int> pauses;
    std::function<void()> onPause;
    std::vector<platform::MessageRecord> messages;
    int expectedMessages = 0;
    QTemporaryDir blockedDir;
};
