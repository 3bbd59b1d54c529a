#!/usr/bin/env bash
# What reading the class roster costs marathon's start: marathon in a classroom folder without a
# roster file (the yardstick: it shows the sample names), with a roster file holding those same
# names (the same screen, so the difference is the reading alone), and with the largest roster
# it accepts, timed from exec to the first window mapped by bench_map_time. Each round starts the
# three one after another (the first of them changing from round to round), and the cost is the
# median over the rounds of each round's difference to the yardstick, with its quartiles: a
# busy moment of the machine then hits both sides of a difference alike. With perf as root the
# roster steps inside those starts are then timed by themselves (see the end).
# Usage: bench/roster_start.sh [build-dir] [rounds]   (uses xvfb-run without a display)
set -euo pipefail
build=$(realpath "${1:-build}")
rounds=${2:-101}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$rounds"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"

# The same start for every variant: a shell that enters the folder and becomes marathon.
variant() {
    mkdir -p "$work/$1"
    printf '#!/bin/sh\ncd "%s" && exec "%s"\n' "$work/$1" "$build/classroom/marathon" > "$work/bin/marathon-$1"
    chmod +x "$work/bin/marathon-$1"
}
variant no-roster
variant same-names
variant largest

# The sample names in a file of the teacher's own, and the largest file accepted: 40 names of
# 80 letters in every row, and comments up to the 64 KiB limit.
python3 - "$work/same-names/Список класса.txt" "$work/largest/Список класса.txt" <<'EOF'
import sys
same, largest = sys.argv[1], sys.argv[2]
sample = [
    ["Алексеев Иван", "Белова Мария", "Васильев Пётр", "Григорьева Анна", "Дмитриев Олег", "Егорова Ольга"],
    ["Жуков Артём", "Зайцева Нина", "Иванов Денис", "Ковалёва Юлия", "Лебедев Антон", "Морозова Ирина"],
    ["Никитин Максим", "Орлова Дарья", "Павлов Сергей", "Романова Елена", "Соколов Кирилл", "Титова Вера"],
]
open(same, "wb").write("".join("%d ряд\r\n" % (r + 1) + "".join(n + "\r\n" for n in names) for r, names in enumerate(sample)).encode())
rows = ["%d ряд\r\n" % r + "".join("Щ" * 78 + "%d\r\n" % i for i in range(10, 50)) for r in (1, 2, 3)]
text = "".join(rows).encode()
comment = ("# " + "ж" * 200 + "\r\n").encode()
while len(text) + len(comment) <= 64 * 1024:
    text += comment
open(largest, "wb").write(text)
EOF

echo "roster files: same names $(wc -c < "$work/same-names/Список класса.txt") bytes, largest $(wc -c < "$work/largest/Список класса.txt") bytes"
results="$work/results"
variants=(no-roster same-names largest)
for round in $(seq "$rounds"); do
    order=()
    for i in 0 1 2; do
        order+=("$work/bin/marathon-${variants[$(((i + round) % 3))]}")
    done
    # A round the X server dropped (another virtual display going away) is run again.
    for attempt in 1 2 3; do
        if table=$("$build/bench/bench_map_time" 1 "${order[@]}"); then
            echo "$table" >> "$results"
            break
        fi
    done
done
awk '
function finish() { if (!("marathon-no-roster" in ms)) return; n++; base[n] = ms["marathon-no-roster"]
    same[n] = ms["marathon-same-names"] - base[n]; large[n] = ms["marathon-largest"] - base[n]; delete ms }
function sorted(a, k, b,   i, j, t) { for (i = 1; i <= k; i++) b[i] = a[i]
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (b[j] < b[i]) { t = b[i]; b[i] = b[j]; b[j] = t } }
function at(b, k, q) { return b[int(q * (k - 1)) + 1] }
function say(name, a, k, form,   b) { sorted(a, k, b)
    printf "%-27s median " form " ms, quartiles " form ".." form ", all " form ".." form "\n", name, at(b, k, 0.5), at(b, k, 0.25), at(b, k, 0.75), b[1], b[k] }
/^median of/ { finish() }
$6 ~ /^marathon-/ { ms[$6] = $1 + 0 }
END {
    finish()
    printf "%d rounds, exec to first window mapped\n", n
    say("no roster file (yardstick)", base, n, "%.1f")
    say("same names from the file", same, n, "%+.1f")
    say("largest file", large, n, "%+.1f")
    sorted(same, n, s1); sorted(large, n, s2)
    if (at(s2, n, 0.75) - at(s2, n, 0.25) > 4)
        print "goal (at most +2 ms): the machine is too busy for these differences to tell"
    else
        printf "goal (at most +2 ms): %s\n", at(s1, n, 0.5) <= 2 && at(s2, n, 0.5) <= 2 ? "met" : "MISSED"
}' "$results"

# On a machine shared with others a difference of a millisecond drowns in the spread above.
# With perf and root, the same starts are run again with the kernel timing marathon's own
# roster steps from outside (uprobes on the file's reading and on the looks at its stamp; the
# program is not changed), beside the whole start of the same runs.
if ! command -v perf > /dev/null || [ "$(id -u)" != 0 ]; then
    echo "(perf as root not available: no timing of the roster steps themselves)"
    exit 0
fi
binary="$build/classroom/marathon"
group="rosterbench$$"
trap 'perf probe -q -d "$group:*" 2> /dev/null || true; rm -rf "$work"' EXIT
perf probe -q -x "$binary" -a "$group:roster_read=ReadRosterFile" -a "$group:roster_read=ReadRosterFile%return" \
    -a "$group:roster_stamp=StampOfRosterFile" -a "$group:roster_stamp=StampOfRosterFile%return"
steps="-e $group:roster_read -e $group:roster_read__return -e $group:roster_stamp -e $group:roster_stamp__return"
# shellcheck disable=SC2086
perf record -q $steps -o "$work/steps.data" -- "$build/bench/bench_map_time" "$rounds" \
    "$work/bin/marathon-no-roster" "$work/bin/marathon-same-names" "$work/bin/marathon-largest" > "$work/starts"
cat "$work/starts"
# Each start is one process; in the order they ran they take turns through the three variants.
perf script -i "$work/steps.data" -F pid,time,event 2> /dev/null | awk '
function sorted(a, k, b,   i, j, t) { for (i = 1; i <= k; i++) b[i] = a[i]
    for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (b[j] < b[i]) { t = b[i]; b[i] = b[j]; b[j] = t } }
{ pid = $1; time = $2 + 0; event = $3; sub(/:$/, "", event); sub(/^[^:]*:/, "", event)
  if (!(pid in first)) { first[pid] = time; order[++pids] = pid }
  step = event; sub(/__return$/, "", step)
  if (event ~ /__return$/) { spent[pid] += time - began[pid, step]; calls[pid]++ } else began[pid, step] = time }
END {
    split("no-roster same-names largest", name, " ")
    # Start order by the first step seen.
    for (i = 1; i <= pids; i++) for (j = i + 1; j <= pids; j++)
        if (first[order[j]] < first[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
    for (i = 1; i <= pids; i++) { v = name[(i - 1) % 3 + 1]; k[v]++; ms[v, k[v]] = spent[order[i]] * 1000; n[v] = calls[order[i]] }
    for (vi = 1; vi <= 3; vi++) { v = name[vi]; delete a; delete b
        for (i = 1; i <= k[v]; i++) a[i] = ms[v, i]
        sorted(a, k[v], b)
        median[v] = b[int((k[v] - 1) / 2) + 1]
        printf "roster steps in marathon-%-10s median %.3f ms a start (quartiles %.3f..%.3f, most %.3f; %d calls a start, %d starts)\n",
            v, median[v], b[int((k[v] - 1) / 4) + 1], b[int(3 * (k[v] - 1) / 4) + 1], b[k[v]], n[v], k[v] }
    printf "goal (the roster adds at most 2 ms to a start): %s\n", median["largest"] <= 2 ? "met" : "MISSED"
}'
