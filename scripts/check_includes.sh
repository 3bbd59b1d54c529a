#!/usr/bin/env bash
# Checks the include graph of the sources: the shared layers (common, elements, tasks, toolkit) reach
# into no program folder, no program folder reaches into another, common, elements and tasks know no
# widgets, and the rules files of the programs include no Qt Widgets header.
# Usage: scripts/check_includes.sh [source-dir] [QtWidgets-include-dir]
set -euo pipefail
root=$(realpath "${1:-$(dirname "$0")/..}")
widgets_dir=${2:-/usr/include/x86_64-linux-gnu/qt6/QtWidgets}
cd "$root"

programs=(marathon constructor pyramid locomotive launcher)
layers=(common elements tasks toolkit "${programs[@]}")
# Which folders each layer may include from (its own always).
declare -A allowed=(
    [common]="common"
    [elements]="common elements"
    [tasks]="common elements tasks"
    [toolkit]="common toolkit"
)
for p in "${programs[@]}"; do
    allowed[$p]="common elements tasks toolkit $p"
done
# The rules of each program, kept apart from its windows.
rules_files=(
    marathon/leader.* marathon/task1/pair_game.* marathon/task1/variants.*
    marathon/archive/archive.* marathon/archive/archivefiles.* marathon/archive/archivefolder.*
    marathon/archive/restore.*
    marathon/roster/roster.* marathon/roster/rosterfile.*
    marathon/report/report.* marathon/report/reportfiles.*
    marathon/rowfilesnews.* marathon/scoreboard/livescores.* marathon/scoreboard/rowfollower.*
    marathon/task2/code_rules.* marathon/task2/variants.*
    constructor/array_exercise.* constructor/constructor_variants.* constructor/palette_rules.*
    pyramid/pyramid_game.* pyramid/pyramid_variants.*
    locomotive/locomotive_variants.* locomotive/word_chain.*
)

faults=0
fault() {
    echo "$1" >&2
    faults=$((faults + 1))
}

# The folder a quoted include lands in: next to the including file, else in a layer's folder
# (marathon's screens name their task folders, "task1/variants.h").
resolve() {
    local from=$1 name=$2 d
    if [ -f "$(dirname "$from")/$name" ]; then
        realpath --relative-to="$root" "$(dirname "$from")/$name"
        return
    fi
    for d in "${layers[@]}"; do
        if [ -f "$d/$name" ]; then
            echo "$d/$name"
            return
        fi
    done
}

is_rules_file() {
    local f
    for f in "${rules_files[@]}"; do
        [ "$f" = "$1" ] && return 0
    done
    return 1
}

# A Qt Widgets header, by name: <QWidget>, <QtWidgets/QLabel>, <QtWidgets>.
is_widgets_header() {
    local name=${1#QtWidgets/}
    [ "$1" = QtWidgets ] || [ "$1" != "$name" ] || [ -f "$widgets_dir/$name" ]
}

for layer in "${layers[@]}"; do
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
                target=$(resolve "$file" "${BASH_REMATCH[1]}")
                [ -n "$target" ] || continue
                to=${target%%/*}
                if [[ " ${allowed[$layer]} " != *" $to "* ]]; then
                    fault "$file includes $target: $layer may not reach into $to"
                elif is_rules_file "$file" && ! is_rules_file "$target" && [ "$to" != common ] &&
                    [ "$to" != elements ] && [ "$to" != tasks ]; then
                    fault "$file includes $target: a rules file includes only rules and shared code"
                fi
            elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
                header=${BASH_REMATCH[1]}
                if is_widgets_header "$header"; then
                    if is_rules_file "$file"; then
                        fault "$file includes <$header>: rules stay free of Qt Widgets"
                    elif [ "$layer" = common ] || [ "$layer" = elements ] || [ "$layer" = tasks ]; then
                        fault "$file includes <$header>: $layer stays free of Qt Widgets"
                    fi
                fi
            fi
        done < "$file"
    done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

if [ ! -d "$widgets_dir" ]; then
    fault "no Qt Widgets headers at $widgets_dir"
fi
if ((faults)); then
    echo "$faults include rule(s) broken" >&2
    exit 1
fi
echo "include graph: layers and rules kept apart"
