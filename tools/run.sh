#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Set up, build the program and its card picture library (with what they
# need, and nothing else: no tests, no benchmarks) and start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --build build --parallel "$(nproc)" --target tarvola qivres1
exec build/tarvola
