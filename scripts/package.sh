#!/usr/bin/env bash
# Builds the Debian package of the suite into build/ (classroom-marathon_<version>_<arch>.deb)
# from what scripts/setup.sh built; install it with  sudo apt install ./build/classroom-marathon_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --package
cd build
cpack -G DEB
