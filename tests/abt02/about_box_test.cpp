// SPDX-License-Identifier: GPL-3.0-or-later
#include "abt02/about_box.h"
#include "abt02/program_icon.h"
#include "platform/application.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

// Each TAboutBox is built before any show(), so size, place and font are checked as construction
// leaves them; equal minimum and maximum sizes mean the box cannot be resized.
TEST(AboutBox, CaptionSizePlaceAndPanel)
{
    TAboutBox box;
    EXPECT_EQ(box.objectName(), "AboutBox");
    EXPECT_EQ(box.windowTitle(), "About Card Game");
    EXPECT_EQ(box.size(), QSize(399, 257));
    EXPECT_EQ(box.minimumSize(), QSize(399, 257));
    EXPECT_EQ(box.maximumSize(), QSize(399, 257));
    EXPECT_EQ(box.pos(), QPoint(130, 200));
    EXPECT_EQ(box.font().family(), "MS Sans Serif");
    EXPECT_EQ(box.font().pixelSize(), 14);

    auto* panel = box.findChild<QFrame*>("Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(7, 9, 386, 240));
    // Lowered outer line, raised inner line.
    EXPECT_EQ(panel->frameShape(), QFrame::Box);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
}

// The box is shown first because the native title can only be read from a window handle, which
// exists only once the box is on screen.
TEST(AboutBox, TitleBarShowsTheCaptionAloneInTheProgramsApplication)
{
    platform::SetUpApplication();
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_NE(box.windowHandle(), nullptr);
    EXPECT_EQ(box.windowHandle()->title(), "About Card Game");
    // The window system would append a display name of the application's
    // own, "About Card Game — ..."; the program sets none, so the display
    // name is no more than the application name.
    EXPECT_EQ(QCoreApplication::applicationName(), "Tarvola - Orvant Edition, V2.0");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(AboutBox, LabelsSitWhereTheLayoutPutsThemWithTheirTexts)
{
    TAboutBox box;
    auto* panel = box.findChild<QFrame*>("Panel1");
    ASSERT_NE(panel, nullptr);
    struct Expect {
        const char* name;
        QPoint pos;
        int pixels;
        const char* text; // nullptr: any wording
    };
    const Expect labels[] = {
        {"ProductName", {112, 16}, 17, "Tarvola - Orvant Card Game"},
        {"Version", {120, 40}, 14, "Version 2.0,   -  Release Number 5"},
        {"Credits1", {112, 72}, 13, nullptr},
        {"Credits2", {112, 96}, 13, nullptr},
        {"Credits3", {18, 136}, 13, nullptr},
        {"Credits4", {18, 160}, 13, nullptr},
    };
    // SCOPED_TRACE tags each failure with the label's name, since the checks below are the same
    // for all six labels.
    for (const Expect& e : labels) {
        SCOPED_TRACE(e.name);
        auto* label = box.findChild<QLabel*>(e.name);
        ASSERT_NE(label, nullptr);
        // The parent check comes first because the label's pos() and geometry() are relative to
        // the panel, and the containment test below compares them with panel->rect(), which is in
        // panel coordinates too.
        EXPECT_EQ(label->parentWidget(), panel);
        EXPECT_EQ(label->pos(), e.pos);
        EXPECT_EQ(label->font().pixelSize(), e.pixels);
        EXPECT_EQ(label->font().family(), "MS Sans Serif");
        if (e.text)
            EXPECT_EQ(label->text(), e.text);
        else
            EXPECT_FALSE(label->text().trimmed().isEmpty());
        // The whole text fits its label and the label fits the panel.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_TRUE(panel->rect().contains(label->geometry()));
    }

    // Only the second credit line stands on white.
    for (const char* name : {"Credits1", "Credits2", "Credits3", "Credits4"}) {
        SCOPED_TRACE(name);
        auto* label = box.findChild<QLabel*>(name);
        // A palette colour alone would not be painted without autoFillBackground, so both must
        // hold for a label to count as standing on white.
        const bool white = label->autoFillBackground() && label->palette().color(QPalette::Window) == QColor(Qt::white);
        EXPECT_EQ(white, QByteArray(name) == "Credits2");
    }
}

TEST(AboutBox, ProgramIconIsASixteenColourPictureStretchedToItsLabel)
{
    const QImage icon = ProgramIconImage();
    EXPECT_EQ(icon.size(), QSize(32, 32));
    // Each opaque pixel must be one of the sixteen colours in this set.
    const QSet<QRgb> vga = {
        0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
        0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
    };
    QSet<QRgb> used;
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb px = icon.pixel(x, y);
            // Fully transparent pixels are skipped, so they count neither toward the coverage
            // bound nor toward the colour set.
            if (qAlpha(px) == 0)
                continue;
            ++opaque;
            EXPECT_EQ(qAlpha(px), 255) << x << "," << y;
            EXPECT_TRUE(vga.contains(px)) << std::hex << px << " at " << std::dec << x << "," << y;
            used.insert(px);
        }
    }
    // 32 * 32 / 3 is 341, so at least 342 of the 1024 pixels must be opaque.
    EXPECT_GT(opaque, 32 * 32 / 3); // a picture, not a blank
    EXPECT_GE(used.size(), 4);      // and more than a silhouette

    TAboutBox box;
    auto* label = box.findChild<QLabel*>("ProgramIcon");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(18, 18, 80, 79));
    const QPixmap shown = label->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(80, 79));
    // Stretched pixel for pixel: a source pixel maps to the matching block.
    const QImage stretched = shown.toImage().convertToFormat(QImage::Format_ARGB32);
    for (const QPoint src : {QPoint(20, 15), QPoint(5, 5), QPoint(25, 28)}) {
        // The source x is scaled by 80/32 and y by 79/32, then one is added so the sample falls
        // inside the stretched block rather than on its first edge; for example (20, 15) gives
        // 1600/32 + 1 = 51 and 1185/32 + 1 = 38, so (51, 38).
        const QPoint dst(src.x() * 80 / 32 + 1, src.y() * 79 / 32 + 1);
        EXPECT_EQ(stretched.pixel(dst), icon.pixel(src)) << src.x() << "," << src.y();
    }
}

TEST(AboutBox, OkButtonClosesTheModalBox)
{
    TAboutBox box;
    auto* ok = box.findChild<QPushButton*>("BitBtn1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(158, 201, 99, 32));
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());

    // Two rounds check that the same box opens again after OK and still comes back Accepted, at
    // its place.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        box.FormCreate();
        bool clicked = false;
        // A zero-delay timer fires only once exec() runs its event loop, so the click lands while
        // the box is modal; the isVisible check stops a click on a box that never opened.
        QTimer::singleShot(0, &box, [&] {
            if (box.isVisible()) {
                // The picture is taken only when TARVOLA_GRAB_DIR is set, and only in the first
                // round.
                if (const QByteArray dir = qgetenv("TARVOLA_GRAB_DIR"); !dir.isEmpty() && round == 0)
                    box.grab().save(QString::fromLocal8Bit(dir) + "/about.png");
                QTest::mouseClick(ok, Qt::LeftButton);
                clicked = true;
            }
        });
        // Safety net: a button that fails to close the box must not hang the run.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &box, [&] { box.done(-1); });
        guard.start(3000);
        // Accepted can come only from the click, since the guard ends the box with -1.
        EXPECT_EQ(box.exec(), QDialog::Accepted);
        guard.stop();
        EXPECT_TRUE(clicked);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.pos(), QPoint(130, 200));
    }
}

// The box by keyboard: it opens with the focus on OK, which Enter and Space
// press; Escape closes it as the close box does; Tab keeps to OK, the one
// control there is.
TEST(AboutBox, KeysCloseTheBox)
{
    struct Case {
        std::vector<Qt::Key> keys;
        int result;
    };
    const Case cases[] = {
        {{Qt::Key_Return}, QDialog::Accepted}, {{Qt::Key_Enter}, QDialog::Accepted},
        {{Qt::Key_Space}, QDialog::Accepted},  {{Qt::Key_Tab, Qt::Key_Return}, QDialog::Accepted},
        {{Qt::Key_Escape}, QDialog::Rejected},
    };
    TAboutBox box;
    auto* ok = box.findChild<QPushButton*>("BitBtn1");
    ASSERT_NE(ok, nullptr);
    for (const Case& c : cases) {
        // The keys are printed as their integer codes, so a failure names the key sequence it came
        // from.
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.keys.begin(), c.keys.end())));
        std::vector<QWidget*> focusBefore;
        QTimer::singleShot(0, &box, [&] {
            // Waiting for the box to become active makes focusWidget() report a widget inside the
            // box; if the box never becomes active, nothing is pressed and the focus check below
            // fails on an empty list.
            if (!box.isVisible() || !QTest::qWaitForWindowActive(&box))
                return;
            for (Qt::Key key : c.keys) {
                QWidget* focus = QApplication::focusWidget();
                focusBefore.push_back(focus);
                // When nothing has focus a null pointer is still recorded, so the comparison below
                // fails instead of passing quietly.
                if (focus)
                    QTest::keyClick(focus, key);
            }
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &box, [&] { box.done(-1); });
        guard.start(3000);
        EXPECT_EQ(box.exec(), c.result);
        guard.stop();
        // Every key, the Return after Tab included, must have found OK focused, which shows that
        // Tab leaves the focus on the one button.
        EXPECT_EQ(focusBefore, std::vector<QWidget*>(c.keys.size(), ok));
        EXPECT_FALSE(box.isVisible());
    }
}
