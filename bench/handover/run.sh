#!/usr/bin/env bash
# The window hand-over's cost: each kind of task program started from its enlarged marathon
# menu and by hand with the same MARATHON_WINDOW value, in interleaved rounds, timed from the
# press or the exec to its window mapped. Goal: from the menu within 10 % of by hand.
# Usage: bench/handover/run.sh [build-dir] [rounds] [scale]
# Without a display it starts a virtual X server in a session of its own, as a desktop's X
# server runs: sharing the bench's session, the server would be scheduled in one group with
# the programs started by hand and favour them over those marathon starts in new sessions.
set -euo pipefail
build=$(realpath "${1:-build}")
rounds=${2:-21}
scale=${3:-1.6}
if [ -z "${DISPLAY:-}" ]; then
    work=$(mktemp -d)
    setsid Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(cat "$work/display")"
fi
# The programs run where a teacher starts them, in the classroom folder.
cd "$build/classroom"
for pair in Form12:Конструктор1 Form13:Пирамида1 Form15:Паровоз1; do
    "$build/bench/bench_handover" "$rounds" "$build/bench/bench_handover_menu" "${pair%%:*}" "$scale" "${pair#*:}"
done
