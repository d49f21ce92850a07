// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar window by keyboard alone: it opens with the focus on the
// grid, the arrows pick a day, Tab and Shift+Tab move between the grid and
// OK, Enter and Space press OK, Escape closes the window.
#include "calendar/calendar_form.h"
#include "calendar/calendar_grid.h"
#include "tests/support/qt_printers.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Shows the window modally and runs `whileOpen` once it is on the screen.
// A window that does not close is closed with -1 after three seconds, so a
// fault cannot hang the run.
int RunModal(TCalendarForm& form, const std::function<void()>& whileOpen)
{
    QTimer::singleShot(0, &form, [&] {
        if (form.isVisible() && QTest::qWaitForWindowActive(&form))
            whileOpen();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &form, [&] { form.done(-1); });
    guard.start(3000);
    const int result = form.exec();
    guard.stop();
    return result;
}

// October 2023: Sunday the 15th sits in the last column of row 3.
const QDate Shown(2023, 10, 15);

TEST(CalendarKeyboard, KeysAgainstWhatTheyDo)
{
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<std::string> focusBefore; // where each key went
        QDate date;                           // the grid's day afterwards
        bool closed;
        int result;
    };
    const Key left{Qt::Key_Left}, up{Qt::Key_Up}, down{Qt::Key_Down}, tab{Qt::Key_Tab};
    const Key backtab{Qt::Key_Tab, Qt::ShiftModifier}, space{Qt::Key_Space}, ret{Qt::Key_Return};
    const Key enter{Qt::Key_Enter}, escape{Qt::Key_Escape};
    const Case cases[] = {
        {"Enter on the grid presses OK", {ret}, {"Calendar1"}, Shown, true, QDialog::Accepted},
        {"arrows, then Enter",
         {left, up, ret},
         {"Calendar1", "Calendar1", "Calendar1"},
         {2023, 10, 7},
         true,
         QDialog::Accepted},
        {"Tab to OK, Space", {tab, space}, {"Calendar1", "BitBtn1"}, Shown, true, QDialog::Accepted},
        {"Tab to OK, keypad Enter", {tab, enter}, {"Calendar1", "BitBtn1"}, Shown, true, QDialog::Accepted},
        {"Shift+Tab to OK, Enter", {backtab, ret}, {"Calendar1", "BitBtn1"}, Shown, true, QDialog::Accepted},
        {"Tab round to the grid, arrow",
         {tab, tab, down},
         {"Calendar1", "BitBtn1", "Calendar1"},
         {2023, 10, 22},
         false,
         0},
        {"back from OK, arrow", {tab, backtab, left}, {"Calendar1", "BitBtn1", "Calendar1"}, {2023, 10, 14}, false, 0},
        {"Escape", {escape}, {"Calendar1"}, Shown, true, QDialog::Rejected},
        {"a day picked, then Escape", {up, escape}, {"Calendar1", "Calendar1"}, {2023, 10, 8}, true, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCalendarForm form(nullptr, Shown);
        std::vector<std::string> focusBefore;
        bool openAfterKeys = false;
        const int result = RunModal(form, [&] {
            for (const Key& k : c.keys) {
                QWidget* focus = QApplication::focusWidget();
                if (!focus) {
                    ADD_FAILURE() << "no keyboard focus";
                    break;
                }
                focusBefore.push_back(focus->objectName().toStdString());
                QTest::keyClick(focus, k.key, k.modifiers);
            }
            openAfterKeys = form.isVisible();
            if (openAfterKeys)
                form.done(0);
        });
        EXPECT_EQ(focusBefore, c.focusBefore);
        EXPECT_EQ(form.calendar()->date(), c.date);
        EXPECT_EQ(openAfterKeys, !c.closed);
        if (c.closed) {
            EXPECT_EQ(result, c.result);
        }
    }
}

// A screen reader hears the selected day as the grid's name, and hears it
// again as the arrows or the mouse pick another.
TEST(CalendarKeyboard, TheGridIsNamedAfterItsSelectedDay)
{
    const QLocale locale = QLocale::system();
    TCalendarGrid grid(nullptr, Shown);
    grid.resize(320, 120);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.activateWindow();
    grid.setFocus();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), locale.toString(Shown, QLocale::LongFormat));

    const std::pair<Key, QDate> steps[] = {
        {{Qt::Key_Left}, {2023, 10, 14}},
        {{Qt::Key_Up}, {2023, 10, 7}},
        {{Qt::Key_Right}, {2023, 10, 8}},
        {{Qt::Key_Right}, {2023, 10, 8}}, // the last column: the day stays
    };
    for (const auto& [key, day] : steps) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        QTest::keyClick(&grid, key.key, key.modifiers);
        EXPECT_EQ(face->text(QAccessible::Name), locale.toString(day, QLocale::LongFormat));
    }
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, grid.cellRect(2, 5).center());
    EXPECT_EQ(face->text(QAccessible::Name), locale.toString(QDate(2023, 10, 25), QLocale::LongFormat));
    grid.setDate(QDate(2024, 2, 29));
    EXPECT_EQ(face->text(QAccessible::Name), locale.toString(QDate(2024, 2, 29), QLocale::LongFormat));
}

} // namespace
