#!/bin/sh
# Pictures of all ten programs on a 1920x1080 virtual screen with no window manager: each
# window at its designed size, then enlarged to the whole screen, as a teacher would show it on
# a projector. Usage: tests/screenshots.sh BUILD_DIR OUT_DIR. Not a test: look at the pictures.
set -eu
build=$(cd "${1:-build}" && pwd)
mkdir -p "${2:-shots}"
out=$(cd "${2:-shots}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build"/classroom/*.bmp "$work"/ 2>/dev/null || true

shoot() {
    # $1 program, $2 picture name; $3 a key pressed once it is up and $4 the title of the window
    # that key opens, to picture that window instead
    xvfb-run -a -s "-screen 0 1920x1080x24" sh -c '
        cd "$1" && "$2" & pid=$!
        sleep 2
        if [ -n "$4" ]; then
            xdotool key "$4"
            sleep 1.5
        fi
        import -window root "$3.png"
        if [ -n "$5" ]; then
            win=$(xdotool search --name "$5" | tail -n 1)
        else
            win=$(xdotool search --pid "$pid" | tail -n 1)
        fi
        xdotool windowmove "$win" 0 0 windowsize "$win" 1920 1080
        sleep 1
        import -window root "$3-1920x1080.png"
        kill "$pid"
    ' shoot "$work" "$build/classroom/$1" "$out/$2" "${3:-}" "${4:-}"
}

shoot marathon marathon
for program in Конструктор Пирамида Паровоз; do
    for row in 1 2 3; do
        shoot "$program$row" "$program$row"
    done
done
# A task program of each kind as an enlarged marathon starts it, with the window state marathon
# hands over: at the scale of a main page enlarged to the screen (on the bare server), and
# maximised under a window manager (openbox), which alone can maximise.
here=$(cd "$(dirname "$0")" && pwd)
bare() { xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }
managed() { "$here/windows/with_window_manager.sh" 1920x1080 "$@"; }
handed() {
    # $1 display (bare or managed), $2 program, $3 picture name, $4 MARATHON_WINDOW
    $1 sh -c '
        cd "$1" && MARATHON_WINDOW="$4" "$2" & pid=$!
        sleep 2
        import -window root "$3.png"
        kill "$pid"
    ' handed "$work" "$build/classroom/$2" "$out/$3" "$4"
}
# The scoreboard as the class sees it on a projector, with a roster's names: leading totals, a
# tie at the top, and rows whose files give no total; on the bare server (its designed size, then
# moved and sized to the whole screen) and under openbox (frame, then the window manager's full
# screen).
printf '1 ряд\r\nИванов Иван\r\nПетрова Мария\r\nСидоров Пётр\r\n\r\n2 ряд\r\nКузнецова Анна\r\nОрлов Максим\r\n\r\n3 ряд\r\nВолкова Дарья\r\nЗайцев Илья\r\nМорозова Ольга\r\nНикитин Глеб\r\n' > "$work/Список класса.txt"
board_files() {
    rm -f "$work/1.txt" "$work/2.txt" "$work/3.txt"
    case $1 in
    totals) printf '3\r\n5\r\n' > "$work/1.txt"; printf '4\r\n-1\r\n-6\r\n' > "$work/2.txt"; printf '2\r\n2\r\n' > "$work/3.txt" ;;
    tie) printf '3\r\n5\r\n' > "$work/1.txt"; printf '2\r\n' > "$work/2.txt"; printf '4\r\n4\r\n' > "$work/3.txt" ;;
    errors) printf '4\r\nпять\r\n' > "$work/1.txt"; ln -s /etc/hostname "$work/3.txt" ;;
    esac
}
board() {
    # $1 display (bare or managed), $2 picture name
    $1 sh -c '
        cd "$1" && "$2" & pid=$!
        sleep 2
        xdotool key F5
        sleep 1.5
        import -window root "$3.png"
        win=$(xdotool search --name "Табло марафона" | tail -n 1)
        if [ "$4" = managed ]; then
            wmctrl -i -r "$win" -b add,fullscreen
        else
            xdotool windowmove "$win" 0 0 windowsize "$win" 1920 1080
        fi
        sleep 1
        import -window root "$3-1920x1080.png"
        kill "$pid"
    ' board "$work" "$build/classroom/marathon" "$out/$2" "$1"
}
for state in totals tie errors; do
    board_files $state
    board bare "scoreboard-$state"
    board managed "scoreboard-$state-openbox"
done
rm -f "$work/1.txt" "$work/2.txt" "$work/3.txt" "$work/Список класса.txt"

for program in Конструктор1 Пирамида1 Паровоз1; do
    handed bare "$program" "$program-from-marathon" "state=normal;scale=2.037736;screen=0,0,1920,1080"
    handed managed "$program" "$program-from-maximised-marathon" "state=maximized;scale=2.037736;screen=0,0,1920,1080"
done

# Every screen of marathon at its first show in a marathon maximised under openbox.
MARATHON_FIRST_SHOWS="$out/first-shows-openbox" managed "$build/tests/tst_window_manager" \
    everyScreenFitsTheEnlargedMarathonAtItsFirstShow:maximised >/dev/null

# Every screen of marathon, at its designed size and enlarged, after a little play, and the
# first page of the report the results screen saves.
QT_QPA_PLATFORM=offscreen "$build/tests/marathon_screenshots" "$out/marathon-screens"
pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$out/marathon-screens/report.pdf" "$out/marathon-screens/report-page1"
