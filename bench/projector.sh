#!/usr/bin/env bash
# Every figure of the projector benchmarks (bench/README.md), each beside its yardstick in the
# same run: start-up of the ten programs against a window holding one label (bench/startup.sh),
# the main page's animated banner at its designed size and enlarged to the whole screen, and
# the seven forward screen changes at both sizes. Runs on an X server of its own, 1920x1080 and
# without a window manager, so that nothing else draws, resizes or places windows. With a
# second build folder, that build's programs take their turns in the same rounds, named
# "<program>.before".
# Usage: bench/projector.sh [build-dir] [rounds] [other-build-dir]
set -euo pipefail
build=$(realpath "${1:-build}")
rounds=${2:-11}
before=${3:+$(realpath "$3")}
for tool in bench_map_time bench_animation bench_screen_changes; do
    [[ -x "$build/bench/$tool" ]] || { echo "no $build/bench/$tool: build it (Xlib with Damage and XTest)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb=""
cleanup() {
    [[ -n "$xvfb" ]] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xvfb=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
export DISPLAY=":$(tr -d '\n' < "$work/display")"
export XSERVER_PID=$xvfb

echo "== Start-up, against one label in a bare window (and the bare window itself)"
"$(dirname "$0")/startup.sh" "$build" "$rounds" ${before:+"$before"}

# Marathon runs in a scratch classroom folder: the start button empties its row files.
marathons=("$build/classroom/marathon")
if [[ -n "$before" ]]; then
    ln -s "$before/classroom/marathon" "$work/marathon.before"
    marathons+=("$work/marathon.before")
fi
mkdir "$work/classroom"
cd "$work/classroom"

echo
echo "== The main page's animated banner: designed size against enlarged (goals: CPU <= 1.5x, memory <= +3 MiB)"
"$build/bench/bench_animation" "$(( (rounds + 1) / 2 ))" 5 "${marathons[@]}"

echo
echo "== The seven forward screen changes: designed size against enlarged (goal: <= 1.5x)"
"$build/bench/bench_screen_changes" "$(( (rounds + 1) / 2 ))" "${marathons[@]}"
