#!/usr/bin/env bash
# Sets up, builds and starts marathon in the classroom folder, where the nine task programs,
# the row score files and the lot pictures live beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --classroom
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "marathon needs a desktop to show its windows, and there is none here (DISPLAY is not set)." >&2
    echo "Run this command from a terminal of the classroom PC's desktop session, or, on a machine" >&2
    echo "without a screen, inside a virtual one:  sudo apt-get install xvfb && xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
cd build/classroom
exec ./marathon
