#!/usr/bin/env bash
# Start-up of the ten classroom programs, from exec to their first window mapped, beside a bare
# Qt Widgets window, in interleaved rounds (median of each); peak memory 300 ms after mapping.
# Usage: bench/startup.sh [build-dir] [rounds]   (uses xvfb-run when there is no display)
set -euo pipefail
build=$(realpath "${1:-build}")
rounds=${2:-11}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$rounds"
fi
classroom="$build/classroom"
programs=("$build/bench/bench_startup_minimal" "$build/bench/bench_startup_text" "$classroom/marathon")
for kind in Конструктор Пирамида Паровоз; do
    for row in 1 2 3; do
        programs+=("$classroom/$kind$row")
    done
done
# The programs run where a teacher starts them, in the classroom folder.
cd "$classroom"
table=$("$build/bench/bench_map_time" "$rounds" "${programs[@]}")
echo "$table"
echo "$table" | awk 'NR > 2 && $6 == "bench_startup_text" {
    printf "one line of text in the bare window: time %.2f (the least any window with words pays)\n", $4 + 0
}
NR > 2 && $6 != "bench_startup_minimal" && $6 != "bench_startup_text" {
    goal = ($6 == "marathon") ? 1.5 : 1.3
    t = $4 + 0
    printf "%s: time %.2f (goal <= %.1f) %s\n", $6, t, goal, (t <= goal ? "met" : "MISSED")
}'

# Animations of hidden screens must not run: a still screen alone costs (almost) no CPU, unlike
# the main page with its animated banner.
"$build/bench/bench_idle_cpu" Form3 2> /dev/null
"$build/bench/bench_idle_cpu" Form1 2> /dev/null
