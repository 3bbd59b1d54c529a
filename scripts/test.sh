#!/usr/bin/env bash
# Sets up, builds and runs every test suite offscreen; fails on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300
