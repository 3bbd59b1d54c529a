#!/usr/bin/env bash
# The results screen's die click over three row score files of 100,000 lines each, against awk
# summing the same three files. Builds nothing: give it a build folder.
# Usage: bench/results/run.sh [build-dir]
set -euo pipefail
build=$(realpath "${1:-build}")
program="$build/bench/bench_results_compute"
[[ -x "$program" ]] || { echo "no $program: build first (ninja -C $build bench_results_compute)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for row in 1 2 3; do
    awk -v row="$row" 'BEGIN { for (i = 0; i < 100000; i++) printf "%d\r\n", (i * 7 + row) % 21 - 10 }' \
        > "$work/$row.txt"
done
files=("$work/1.txt" "$work/2.txt" "$work/3.txt")

# The click is timed inside the program (median of its repetitions): reading, listing and summing
# the files and repainting the screen, not Qt's own start-up.
report=$(QT_QPA_PLATFORM=offscreen "$program" "$work" 9 2>/dev/null)
echo "$report"
click=$(sed -n 's/^median_ms=//p' <<< "$report")

# awk as a whole process, the way a teacher would sum the files by hand.
if command -v hyperfine > /dev/null; then
    hyperfine -N --warmup 3 --runs 20 --export-json "$work/awk.json" \
        "awk '{s+=\$1} END {print s}' ${files[*]}" > /dev/null
    awk_ms=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["median"] * 1000)' \
        "$work/awk.json")
else
    times=()
    for _ in $(seq 20); do
        t0=$(date +%s%N); awk '{s+=$1} END {print s}' "${files[@]}" > /dev/null; t1=$(date +%s%N)
        times+=($(( (t1 - t0) / 1000 )))
    done
    awk_ms=$(printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)] / 1000}')
fi

echo "awk sum of the three files: $(awk '{s+=$1} END {print s}' "${files[@]}")"
awk -v a="$click" -v b="$awk_ms" 'BEGIN {
    printf "die click %.1f ms, awk %.1f ms (medians): ratio %.2f (target <= 3)\n", a, b, a / b
}'
