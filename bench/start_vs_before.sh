#!/usr/bin/env bash
# The start of a marathon with a lesson's row files and a full archive (200 marathons, so every
# start also drops the oldest), timed as a whole process from outside: this build's
# bench_one_start against the same program built from an earlier version of the sources (the
# yardstick), taking turns round by round in one folder on the disk named.
# Usage: bench/start_vs_before.sh [build-dir] [earlier-revision] [folder] [rounds]
set -euo pipefail
build=$(realpath "${1:-build}")
# The default is the last version before the row files were locked.
before=${2:-f2366e4}
rounds=${4:-31}
source=$(realpath "$(dirname "$0")/..")
ours="$build/bench/bench_one_start"
[[ -x "$ours" ]] || { echo "no $ours: build first (ninja -C $build bench_one_start)" >&2; exit 2; }
work=$(mktemp -d "$(realpath "${3:-$build}")/start-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The yardstick: the earlier sources with this program added (unless they have it), built in
# the same way.
git -C "$source" archive "$before" | tar -x -C "$work" --one-top-level=before
if ! grep -q bench_one_start "$work/before/bench/CMakeLists.txt"; then
    cp "$source/bench/one_start.cpp" "$work/before/bench/"
    echo 'add_executable(bench_one_start one_start.cpp)
target_link_libraries(bench_one_start PRIVATE marathon_archive)' >> "$work/before/bench/CMakeLists.txt"
fi
cmake -S "$work/before" -B "$work/before-build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > /dev/null
ninja -C "$work/before-build" bench_one_start > /dev/null
theirs="$work/before-build/bench/bench_one_start"

classroom="$work/classroom"
mkdir -p "$classroom/Архив марафонов"
cd "$classroom"
lesson=$'3\r\n-1\r\n5\r\n2\r\n4\r\n'
for i in $(seq 0 199); do
    folder=$(printf 'Архив марафонов/2020-01-01 00.%02d.%02d' $((i / 60)) $((i % 60)))
    mkdir "$folder"
    for row in 1 2 3; do printf '%s' "$lesson" > "$folder/$row.txt"; done
done

start() { # program: prints its wall time in microseconds
    local t0 t1 row
    for row in 1 2 3; do printf '%s' "$lesson" > "$row.txt"; done
    sync
    t0=$(date +%s%N)
    "$1" || { echo "$1 failed" >&2; exit 1; }
    t1=$(date +%s%N)
    for row in 1 2 3; do [[ ! -s $row.txt ]] || { echo "$1 left $row.txt" >&2; exit 1; }; done
    echo $(( (t1 - t0) / 1000 ))
}

now=() then=()
for round in $(seq "$rounds"); do
    # Who goes first changes every round, so a busy moment of the machine hits both alike.
    if (( round % 2 )); then
        now+=($(start "$ours")); then+=($(start "$theirs"))
    else
        then+=($(start "$theirs")); now+=($(start "$ours"))
    fi
done
kept=$(find "Архив марафонов" -mindepth 1 -maxdepth 1 -name '20*' | wc -l)

stats() { # median, lowest and highest, in milliseconds
    printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {
        printf "%.1f %.1f %.1f", v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000 }'
}
read -r nm nl nh <<< "$(stats "${now[@]}")"
read -r tm tl th <<< "$(stats "${then[@]}")"
echo "start of a marathon, a lesson's rows, archive full ($kept kept), $rounds rounds, on $(df --output=source,fstype "$work" | tail -1):"
echo "  this build:        median $nm ms  (lowest $nl, highest $nh)"
echo "  $before:  median $tm ms  (lowest $tl, highest $th)"
awk -v a="$nm" -v b="$tm" 'BEGIN { printf "  difference of medians %+.1f ms (target <= +10)\n", a - b }'

# A few milliseconds drown in the spread of whole starts on a shared machine. With perf as root
# the same starts run again while the kernel times, from outside and with neither program
# changed, the step that fills the marathon folder: from the step "marathon folder made" to
# "marathon folder filled" (the row files copied and flushed, and whatever else a version writes
# there). Versions before the steps were named have no such step to time.
if ! command -v perf > /dev/null || [ "$(id -u)" != 0 ]; then
    echo "(perf as root not available: no timing of the filling step itself)"
    exit 0
fi
group="startbench$$"
trap 'perf probe -q -d "$group:*" 2> /dev/null || true; rm -rf "$work"' EXIT
probed=()
for side in ours theirs; do
    if perf probe -q -x "${!side}" -a "$group:$side=PassStep step:string" 2> /dev/null; then
        probed+=(-e "$group:$side")
    fi
done
[[ ${#probed[@]} -gt 0 ]] || { echo "(no step named in either program)"; exit 0; }
rounds_script="$work/rounds.sh"
{
    echo 'set -e'
    declare -f start
    echo "lesson=\$'3\\r\\n-1\\r\\n5\\r\\n2\\r\\n4\\r\\n'"
    echo "for round in \$(seq $rounds); do"
    echo "    if (( round % 2 )); then start '$ours'; start '$theirs'; else start '$theirs'; start '$ours'; fi > /dev/null"
    echo "done"
} > "$rounds_script"
perf record -q "${probed[@]}" -o "$work/steps.data" -- bash "$rounds_script" 2> /dev/null
perf script -i "$work/steps.data" -F pid,time,event,trace 2> /dev/null | awk -v before="$before" '
function sorted(a, k, b,   i, j, t) { for (i = 1; i <= k; i++) b[i] = a[i]
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (b[j] < b[i]) { t = b[i]; b[i] = b[j]; b[j] = t } }
{ pid = $1; time = $2 + 0; side = $3; sub(/:$/, "", side); sub(/^[^:]*:/, "", side)
  if ($0 ~ /"marathon folder made"/) made[pid] = time
  else if ($0 ~ /"marathon folder filled"/ && (pid in made)) { n[side]++; ms[side, n[side]] = (time - made[pid]) * 1000 } }
END {
    split("ours theirs", sides, " "); name["ours"] = "this build"; name["theirs"] = before
    for (s = 1; s <= 2; s++) { v = sides[s]; k = n[v]
        if (k == 0) { printf "  filling the folder, %s: no steps recorded\n", name[v]; continue }
        delete a; delete b
        for (i = 1; i <= k; i++) a[i] = ms[v, i]
        sorted(a, k, b); median[v] = b[int((k + 1) / 2)]
        printf "  filling the folder, %-12s median %.2f ms (quartiles %.2f..%.2f, lowest %.2f, highest %.2f; %d starts)\n",
            name[v] ":", median[v], b[int((k - 1) / 4) + 1], b[int(3 * (k - 1) / 4) + 1], b[1], b[k], k }
    if (n["ours"] && n["theirs"]) printf "  difference of medians %+.2f ms\n", median["ours"] - median["theirs"]
}'
