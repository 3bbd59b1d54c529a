#!/usr/bin/env bash
# Start-up of the ten classroom programs, from exec to their first window mapped and to its
# first full paint, beside a bare Qt window holding one label and the bare window itself, in
# interleaved rounds (medians, and each round's ratio to the label window); peak memory 300 ms
# after mapping. With a second build folder, that build's programs take their turns in the
# same rounds, named "<program>.before".
# Usage: bench/startup.sh [build-dir] [rounds] [other-build-dir]   (xvfb-run when no display)
set -euo pipefail
build=$(realpath "${1:-build}")
rounds=${2:-11}
before=${3:+$(realpath "$3")}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$rounds" ${before:+"$before"}
fi
links=$(mktemp -d)
trap 'rm -rf "$links"' EXIT
programs=()
for name in marathon Конструктор{1,2,3} Пирамида{1,2,3} Паровоз{1,2,3}; do
    programs+=("$build/classroom/$name")
    if [[ -n "$before" ]]; then
        ln -s "$before/classroom/$name" "$links/$name.before"
        programs+=("$links/$name.before")
    fi
done
# The programs run where a teacher starts them, in the classroom folder.
cd "$build/classroom"
table=$("$build/bench/bench_map_time" "$rounds" "$build/bench/bench_startup_text" \
    "$build/bench/bench_startup_minimal" "${programs[@]}")
echo "$table"
echo "$table" | awk 'NR > 2 && $11 != "bench_startup_text" && $11 != "bench_startup_minimal" {
    map = ($11 ~ /^marathon/) ? 1.1 : 1.0
    printf "%s: map %s (goal <= %.1f) %s, first paint %s (goal <= 1.15) %s", $11, $5, map,
        ($5 + 0 <= map ? "met" : "MISSED"), $7, ($7 + 0 <= 1.15 ? "met" : "MISSED")
    if ($11 ~ /^marathon/)
        printf ", peak memory %s (goal <= 1.2) %s", $9, ($9 + 0 <= 1.2 ? "met" : "MISSED")
    printf "\n"
}'

# Animations of hidden screens must not run: a still screen alone costs (almost) no CPU, unlike
# the main page with its animated banner.
"$build/bench/bench_idle_cpu" Form3 2> /dev/null
"$build/bench/bench_idle_cpu" Form1 2> /dev/null
