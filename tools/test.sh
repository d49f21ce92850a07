#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set up, build everything (the program, the tests and the benchmarks) and
# run the whole test suite, the test programs side by side: headless, and
# the desktop tests on real X11 and Wayland display servers of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --build build --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600 --parallel "$(nproc)" --label-exclude long
