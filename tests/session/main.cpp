// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the session tests headless; see tests/support/qt_test_main.h.
#include "tests/support/qt_test_main.h"
int main(int argc, char** argv) { return tests::RunWidgetTests(argc, argv); }
