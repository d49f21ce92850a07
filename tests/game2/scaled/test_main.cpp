// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests headless at device pixel ratio 2: the offscreen
// platform scales by QT_SCALE_FACTOR, read when the application starts.
#include "tests/support/qt_test_main.h"

#include <QByteArray>

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    return tests::RunWidgetTests(argc, argv);
}
