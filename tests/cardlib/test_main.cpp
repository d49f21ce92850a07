// SPDX-License-Identifier: GPL-3.0-or-later
// The loader asks the application for the program's folder, so the tests
// run inside a (headless) application object.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
