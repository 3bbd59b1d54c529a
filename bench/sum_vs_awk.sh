#!/usr/bin/env bash
# Sums a row score file of 1,000,000 lines with the program's own reader and with awk.
# Usage: bench/sum_vs_awk.sh [build-dir]
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN { srand(7); for (i = 0; i < 1000000; i++) printf "%d\r\n", int(rand() * 21) - 10 }' > 1.txt

best() { # best of 5 wall-clock runs, in milliseconds
    local best=999999999 t0 t1
    for _ in 1 2 3 4 5; do
        t0=$(date +%s%N); "$@" > /dev/null; t1=$(date +%s%N)
        (( (t1 - t0) / 1000000 < best )) && best=$(( (t1 - t0) / 1000000 ))
    done
    echo "$best"
}
ours=$(best "$build/bench/bench_sum_row_file")
theirs=$(best awk '{s+=$1} END {print s}' 1.txt)
echo "sum of 1,000,000 lines: SumRowScoreFile $("$build/bench/bench_sum_row_file") in ${ours} ms," \
     "awk $(awk '{s+=$1} END {print s}' 1.txt) in ${theirs} ms"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio ours/awk = %.2f (target < 1)\n", (a < 1 ? 1 : a) / (b < 1 ? 1 : b) }'
