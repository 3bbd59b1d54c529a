#!/usr/bin/env bash
# marathon's start-up to its main page painted, beside a minimal Qt Widgets window, measured
# the same way in one run: wall time and peak memory, best of 11.
# Usage: bench/startup.sh [build-dir]   (uses xvfb-run when there is no display)
set -euo pipefail
build=$(realpath "${1:-build}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
measure() { # prints "best_ms peak_kb": wall time to the nanosecond clock, memory from time(1)
    local best_ms=999999 best_kb=999999999 t0 t1 ms kb
    for _ in 1 2 3 4 5 6 7 8 9 10 11; do
        t0=$(date +%s%N)
        kb=$( { /usr/bin/time -f "%M" "$1" > /dev/null; } 2>&1 | tail -1)
        t1=$(date +%s%N)
        ms=$(( (t1 - t0) / 1000000 ))
        (( ms < best_ms )) && best_ms=$ms
        (( kb < best_kb )) && best_kb=$kb
    done
    echo "$best_ms $best_kb"
}
read -r m_ms m_kb < <(measure "$build/bench/bench_startup_marathon")
read -r q_ms q_kb < <(measure "$build/bench/bench_startup_minimal")
echo "marathon: ${m_ms} ms, ${m_kb} KiB peak; minimal window: ${q_ms} ms, ${q_kb} KiB peak"
awk -v a="$m_ms" -v b="$q_ms" -v c="$m_kb" -v d="$q_kb" \
    'BEGIN { printf "ratios: time %.2f, memory %.2f (targets <= 1.5)\n", (a<10?10:a)/(b<10?10:b), c/d }'

# Animations of hidden screens must not run: a still screen alone costs (almost) no CPU, unlike
# the main page with its animated banner.
"$build/bench/bench_idle_cpu" Form3 2> /dev/null
"$build/bench/bench_idle_cpu" Form1 2> /dev/null
