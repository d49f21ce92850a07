// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the settings tests in a core application with a settings folder of
// their own; see tests/support/test_process.h.
#include "tests/support/test_process.h"

int main(int argc, char** argv) { return tests::RunCoreTests(argc, argv); }
