#!/usr/bin/env bash
# The append storm: 8 programs finishing tasks at once, 2,000 lines each, into one row file,
# with the row file's lock (the programs' own append) and without it (the yardstick), taking
# turns round by round. Each storm is timed as a whole, from starting the first appender to the
# last one's exit; afterwards the file must hold every line once and whole.
# Usage: bench/append_storm.sh [build-dir] [rounds] [folder]
set -euo pipefail
build=$(realpath "${1:-build}")
rounds=${2:-15}
writer="$build/bench/bench_append_writer"
[[ -x "$writer" ]] || { echo "no $writer: build first (ninja -C $build bench_append_writer)" >&2; exit 2; }
work=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/append-storm-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
writers=8
lines=2000

storm() { # mode: prints the storm's wall time in microseconds, or fails on a lost or torn line
    local mode=$1 t0 t1 w pids=()
    : > 1.txt
    t0=$(date +%s%N)
    for w in $(seq "$writers"); do
        "$writer" "$mode" "$(printf "$w%.0s" $(seq 10))" "$lines" & pids+=($!)
    done
    for w in "${pids[@]}"; do wait "$w" || { echo "$mode: an appender failed" >&2; exit 1; }; done
    t1=$(date +%s%N)
    awk -v writers="$writers" -v lines="$lines" -v mode="$mode" '
        BEGIN { for (w = 1; w <= writers; w++) { v = ""; for (i = 0; i < 10; i++) v = v w; want[v "\r"] = 1 } }
        { if ($0 in want) n[$0]++; else bad++ }
        END {
            for (v in want) if (n[v] != lines) bad++
            if (bad) { printf "%s: lines lost or torn\n", mode > "/dev/stderr"; exit 1 }
        }' 1.txt
    echo $(( (t1 - t0) / 1000 ))
}

locked=() plain=() unflushed=()
for round in $(seq "$rounds"); do
    # Who goes first changes every round, so a busy moment of the machine hits all alike.
    case $((round % 3)) in
        1) order=(locked plain unflushed) ;;
        2) order=(plain unflushed locked) ;;
        *) order=(unflushed locked plain) ;;
    esac
    for mode in "${order[@]}"; do
        t=$(storm "$mode") || exit 1
        case $mode in
            locked) locked+=("$t") ;;
            plain) plain+=("$t") ;;
            *) unflushed+=("$t") ;;
        esac
    done
done

stats() { # median, lowest and highest, in milliseconds
    printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {
        printf "%.1f %.1f %.1f", v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000 }'
}
read -r lm ll lh <<< "$(stats "${locked[@]}")"
read -r pm pl ph <<< "$(stats "${plain[@]}")"
read -r um ul uh <<< "$(stats "${unflushed[@]}")"
echo "append storm, $writers appenders x $lines lines, $rounds rounds, every line kept whole:"
echo "  with the lock:       median $lm ms  (lowest $ll, highest $lh)"
echo "  without a lock:      median $pm ms  (lowest $pl, highest $ph)"
awk -v a="$lm" -v b="$pm" 'BEGIN { printf "  ratio of medians %.2f (target <= 1.2)\n", a / b }'
echo "  neither lock nor flush to the disk (what flushing costs):"
echo "                       median $um ms  (lowest $ul, highest $uh)"
