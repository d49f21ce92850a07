#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the long tests (ctest label "long"): a million random events of play
# and the like. By default in the sanitizer build, which tools/test-sanitizers.sh
# makes; `tools/long-tests.sh build` runs them in the ordinary build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-sanitize}
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:exitcode=23"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
cmake --build "$dir" --parallel "$(nproc)"
ctest --test-dir "$dir" --output-on-failure --label-regex long --verbose
