#!/usr/bin/env bash
# The scoreboard's goals, each beside its yardstick in interleaved rounds (medians and spread):
#   1. from an append by another process to the new total on the board: under 1 s;
#   2. with 3 x 10^5 lines in the row files, one appended line: under 1 ms of reading and summing;
#   3. the drawing of lots on screen with the board full screen beside it and nothing changing:
#      under 0.5 % of a core more CPU than without the board, and peak memory no more than
#      2 MB above that, beyond the board's own drawing buffer.
# Usage: bench/scoreboard.sh [build-dir] [rounds]   (uses xvfb-run when there is no display)
set -euo pipefail
build=$(realpath "${1:-build}")
rounds=${2:-9}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$rounds"
fi
export LC_ALL=C.UTF-8

echo "== 1. from an append to the board (another process appends to \"2.txt\")"
"$build/bench/bench_scoreboard" latency $((rounds * 2 + 1)) 2> /dev/null
echo
echo "== 2. one appended line, 3 x 10^5 lines in the files"
"$build/bench/bench_scoreboard" append-cost $((rounds * 4 + 1)) 2> /dev/null
echo

echo "== 3. idle: the drawing of lots alone, and with the board full screen beside it"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for row in 1 2 3; do
    printf '5\r\n-2\r\n7\r\n' > "$folder/$row.txt"
done
seconds=5
results="$folder/idle.txt"
cd "$folder"
for ((round = 0; round < rounds; ++round)); do
    "$build/bench/bench_idle_cpu" Form3 alone $seconds 2> /dev/null | tee -a "$results"
    "$build/bench/bench_idle_cpu" Form3 scoreboard $seconds 2> /dev/null | tee -a "$results"
done
awk -v seconds=$seconds '
function median(a, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function spread(a, n,   i, lo, hi) {
    lo = hi = a[1]
    for (i = 2; i <= n; ++i) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
    return sprintf("%s-%s", lo, hi)
}
/shown alone/ { ++na; cpuA[na] = $4; peakA[na] = $12 }
/with the scoreboard/ { ++nb; cpuB[nb] = $5; peakB[nb] = $13; buffer = $17 }
END {
    if (na == 0 || nb == 0 || buffer <= 0) { print "no measurements read"; exit 1 }
    sa = spread(cpuA, na); sb = spread(cpuB, nb); pa = spread(peakA, na); pb = spread(peakB, nb)
    ca = median(cpuA, na); cb = median(cpuB, nb); ma = median(peakA, na); mb = median(peakB, nb)
    printf "%-34s %14s %14s\n", "", "CPU ms in " seconds " s", "peak KiB"
    printf "%-34s %6.1f (%s) %8d (%s)\n", "drawing of lots alone", ca, sa, ma, pa
    printf "%-34s %6.1f (%s) %8d (%s)\n", "with the board full screen", cb, sb, mb, pb
    more = (cb - ca) / (seconds * 1000) * 100
    printf "CPU: %.3f %% of a core more (goal < 0.5 %%): %s\n", more, (more < 0.5 ? "met" : "MISSED")
    growth = mb - ma - buffer
    printf "peak memory: %d KiB more, of which the board'"'"'s drawing buffer %d KiB; beyond it %d KiB (goal <= 2048): %s\n",
           mb - ma, buffer, growth, (growth <= 2048 ? "met" : "MISSED")
}' "$results"
