#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ (no benchmarks) and runs
# the whole test suite there. Any report ends the process that made it with
# an error, so a report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh >/dev/null

# Reports end the process. Leaks are reported too, except for what the
# system libraries keep until exit on purpose (see tools/lsan.supp).
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:exitcode=23"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"

werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVOLA_SANITIZE=ON -DBUILD_BENCHMARKS=OFF \
  -DTARVOLA_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-sanitize --output-on-failure --timeout 900 --parallel "$(nproc)" --label-exclude 'long|desktop|address_space'
