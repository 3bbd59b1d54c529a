#!/usr/bin/env bash
# Runs a command on an X server of its own with a light window manager (openbox), as on a
# classroom PC: maximising, full screen and window frames are the window manager's business,
# which a bare X server does not do. Both are started here and stopped when the command ends.
# Usage: with_window_manager.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
set -euo pipefail
size=$1
shift
work=$(mktemp -d)
xvfb=""
wm=""
stop() {
    [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT

# The server picks a display nobody uses and says which. Two servers looking at once can pick
# the same one, the second taking the first one's socket away (a suite then finds no server),
# so the servers these suites start look one at a time.
exec 9>"${TMPDIR:-/tmp}/with_window_manager.lock"
flock 9
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" 9>&- &
xvfb=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
flock -u 9
exec 9>&-
[ -s "$work/display" ] || { echo "the X server did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is ready once it has put its mark on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "the window manager did not start" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
