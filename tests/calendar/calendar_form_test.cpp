// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/calendar_form.h"
#include "calendar/calendar_grid.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(CalendarForm, CaptionGeometryAndPlace)
{
    // A leap day is used, so the grid has to show a 29-day February.
    TCalendarForm form(nullptr, QDate(2024, 2, 29));
    EXPECT_EQ(form.objectName(), "CalendarForm");
    EXPECT_EQ(form.windowTitle(), "A Calendar, for your convenience");
    // The expected size comes from the class's own constants, not from fixed numbers.
    EXPECT_EQ(form.size(), QSize(TCalendarForm::ClientWidth, TCalendarForm::ClientHeight));
    // A sizeable window: the size is not pinned.
    EXPECT_NE(form.minimumSize(), form.maximumSize());
    // Placed by its creation, before it is ever shown.
    EXPECT_EQ(form.pos(), QPoint(130, 200));
    EXPECT_EQ(form.font().family(), "MS Sans Serif");
    EXPECT_EQ(form.font().pixelSize(), 13);

    auto* grid = form.findChild<TCalendarGrid*>("Calendar1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid, form.calendar());
    EXPECT_EQ(grid->geometry(), QRect(41, 29, 320, 120));
    EXPECT_EQ(grid->date(), QDate(2024, 2, 29));
    // Row 0 is the header, and February 2024 starts on a Thursday, in column 3 of row 1; the 29th
    // is 28 days later, four rows down, in column 3 of row 5.
    EXPECT_EQ(grid->dayAt(3, 5), 29); // Thursday the 29th

    auto* ok = form.findChild<QPushButton*>("BitBtn1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(151, 176, 99, 33));
    EXPECT_EQ(ok->text(), "OK");
}

TEST(CalendarForm, DefaultsToTodayAndKeepsThatDate)
{
    const QDate today = QDate::currentDate();
    TCalendarForm form;
    EXPECT_EQ(form.calendar()->date(), today);
}

TEST(CalendarForm, OkClosesTheModalWindowAndItStaysInPlace)
{
    TCalendarForm form(nullptr, QDate(2023, 10, 15));
    // Two rounds check that the form can be opened again after OK and still closes Accepted, at
    // the place it had.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        bool clicked = false;
        QTimer::singleShot(0, &form, [&] {
            // The button is looked up inside the timer; if it is missing, clicked stays false and
            // the check below fails.
            auto* ok = form.findChild<QPushButton*>("BitBtn1");
            if (ok && form.isVisible()) {
                QTest::mouseClick(ok, Qt::LeftButton);
                clicked = true;
            }
        });
        // Safety net: a button that fails to close the window must not hang the run.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &form, [&] { form.done(-1); });
        guard.start(3000);
        EXPECT_EQ(form.exec(), QDialog::Accepted);
        guard.stop();
        EXPECT_TRUE(clicked);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.pos(), QPoint(130, 200));
    }
}

TEST(CalendarForm, GridHasFocusAndTakesArrowKeysInsideTheWindow)
{
    TCalendarForm form(nullptr, QDate(2023, 10, 15));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Activating the window and focusing the grid sends the key to the grid, so Left moves from
    // the 15th to the 14th.
    form.activateWindow();
    form.calendar()->setFocus();
    QTest::keyClick(form.calendar(), Qt::Key_Left);
    EXPECT_EQ(form.calendar()->date(), QDate(2023, 10, 14));
    // Set TARVOLA_GRAB_DIR to keep a picture of the window for a look.
    if (const QByteArray dir = qgetenv("TARVOLA_GRAB_DIR"); !dir.isEmpty())
        form.grab().save(QString::fromLocal8Bit(dir) + "/calendar.png");
}
