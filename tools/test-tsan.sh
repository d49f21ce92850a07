#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the solver's tests with ThreadSanitizer into build-tsan/ and runs
# them: the census on several worker threads and a search cancelled from
# another thread are the code that runs on more than one thread. The
# solver and the core are Qt-free, so only they are built. Any report
# fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh >/dev/null

export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan --target solver_tests --parallel "$(nproc)"
# The threaded tests in full; of the replay over hundreds of deals, which
# runs on one thread, only the short check.
build-tsan/solver_tests --gtest_filter='Census*:SolverCancel*:SolverLimit*:SolverBuiltTable*:MoveToken*:SolverReplayTest.ReplayRejects*'
