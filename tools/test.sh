#!/usr/bin/env bash
# Set up, build and run the whole test suite headless, the test programs
# side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600 --parallel "$(nproc)" --label-exclude long
