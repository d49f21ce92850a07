// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Puts the application's names back the way the program sets them, even
// when a check in between fails.
struct ApplicationNames {
    ApplicationNames() { platform::SetUpApplication(); }
    ~ApplicationNames() { platform::SetUpApplication(); }
};

} // namespace

TEST(ApplicationSetUp, NamesTheApplicationWithoutADisplayNameOfItsOwn)
{
    ApplicationNames names;
    EXPECT_EQ(QCoreApplication::applicationName(), "Tarvola - Orvant Edition, V2.0");
    // The window system appends an explicitly set display name to every
    // title bar. Without one, the display name is only the application
    // name and follows it when that changes; one set explicitly stays put.
    QCoreApplication::setApplicationName("Another name");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Another name");
}

TEST(ApplicationSetUp, EveryWindowShowsExactlyItsOwnCaption)
{
    ApplicationNames names;
    // Message box captions begin with a blank; it must survive.
    const char* const captions[] = {
        " Game Control",
        " Card Table Control",
        " Closing Event",
        "About Card Game",
        "A Calendar, for your convenience",
        "Tarvola - Orvant Edition, V2.0",
    };
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        QDialog dialog;
        dialog.setWindowTitle(caption);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_NE(dialog.windowHandle(), nullptr);
        EXPECT_EQ(dialog.windowHandle()->title(), caption);
        EXPECT_EQ(dialog.windowTitle(), caption);
    }
}
