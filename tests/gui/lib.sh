# shellcheck shell=bash
# Shell functions shared by the GUI tests: they start Windows programs under Wine on the
# current X display, find and drive their windows with xdotool and read the screen with
# ImageMagick. Sourced by each test after `set -euo pipefail`; the caller has DISPLAY,
# WINEPREFIX and a running Wine server (scripts/test provides them).
#
# Every program started here is stopped when the test ends, passed or failed.

GUI_FAILURES=0
GUI_PIDS=()
GUI_WORK=""
# The game log's check and queries, and the one reader of their counts.
GUI_TOOL=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib" && pwd)/tessolan-tool

# gui_begin BIN_DIR: checks the tools, makes a scratch directory and arms the clean-up.
gui_begin() {
    GUI_BIN=$(cd "${1:?"usage: $0 BIN_DIR"}" && pwd)
    local tool
    for tool in wine xdotool xsetroot import convert-im6.q16 compare; do
        command -v "$tool" >/dev/null || gui_die "$tool is not installed (scripts/setup installs it)"
    done
    [ -n "${DISPLAY:-}" ] || gui_die "no DISPLAY: run the GUI tests through scripts/test"
    GUI_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tessolan-gui.XXXXXX")
    trap gui_cleanup EXIT
    trap 'exit 130' INT TERM
    # A pointer left over a window by an earlier test would change how that window looks.
    pointer_park
}

gui_cleanup() {
    local pid
    for pid in "${GUI_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${GUI_PIDS[@]}"; do
        wait_for_exit "$pid" 5 || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    GUI_PIDS=()
    if [ "$GUI_FAILURES" -ne 0 ]; then
        echo "screenshots and logs kept in $GUI_WORK"
    elif [ -n "$GUI_WORK" ]; then
        rm -rf "$GUI_WORK"
    fi
}

# gui_end: the test's exit status, after a line per failed check.
gui_end() {
    if [ "$GUI_FAILURES" -ne 0 ]; then
        echo "$GUI_FAILURES check(s) failed"
        exit 1
    fi
    echo "all checks passed"
}

gui_die() {
    echo "FATAL: $*"
    GUI_FAILURES=$((GUI_FAILURES + 1))
    exit 1
}

# check SENTENCE CONDITION-ARGS...: runs `test` on the arguments; a failure is reported with
# the sentence and counted, and the test goes on.
check() {
    local sentence=$1
    shift
    if test "$@"; then
        echo "ok - $sentence"
    else
        echo "FAIL - $sentence (measured: $*)"
        GUI_FAILURES=$((GUI_FAILURES + 1))
    fi
}

# --- two monitors ------------------------------------------------------------------------
# Wine finds two monitors on a nested X server, Xephyr with Xinerama and without RandR:
# 0,0-1024,768 (the primary) and 1024,0-1824,600. Programs there run in a copy of the Wine
# prefix with a Wine server of their own, because Wine writes the monitors it finds into the
# prefix's registry, where the tests on the plain display would find them too.

GUI_XEPHYR=""
GUI_OWN_PREFIX=""

# two_monitors_begin: from here on, programs start on the nested display's two monitors.
two_monitors_begin() {
    command -v Xephyr >/dev/null || gui_die "Xephyr is not installed (scripts/setup installs it)"
    [ -d "${WINEPREFIX:-}" ] || gui_die "no Wine prefix: run the GUI tests through scripts/test"
    trap two_monitors_cleanup EXIT
    # The nested display writes its number to the pipe once it takes connections; the poll
    # afterwards makes sure it answers.
    mkfifo "$GUI_WORK/xephyr.fifo"
    Xephyr +xinerama -extension RANDR -screen 1024x768 -screen 800x600 -nolisten tcp -displayfd 3 \
        3>"$GUI_WORK/xephyr.fifo" >"$GUI_WORK/xephyr.out" 2>&1 &
    GUI_XEPHYR=$!
    local nested=""
    read -r -t 20 nested <"$GUI_WORK/xephyr.fifo" || true
    [ -n "$nested" ] || gui_die "Xephyr did not start: $(cat "$GUI_WORK/xephyr.out")"
    export DISPLAY=":$nested"
    poll_until 10 xdotool getdisplaygeometry >/dev/null || gui_die "Xephyr on $DISPLAY does not answer"
    GUI_OWN_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tessolan-two-monitors.XXXXXX")
    cp -a "$WINEPREFIX/." "$GUI_OWN_PREFIX/"
    export WINEPREFIX=$GUI_OWN_PREFIX
    wineserver -p >/dev/null 2>&1
    wine wineboot >/dev/null 2>&1 </dev/null
}

# Stops the Wine server of the prefix copy, with every program in it, before the nested
# display goes; then what gui_begin started and made.
two_monitors_cleanup() {
    if [ -n "$GUI_OWN_PREFIX" ]; then
        WINEPREFIX=$GUI_OWN_PREFIX wineserver -k >/dev/null 2>&1 || true
        rm -rf "$GUI_OWN_PREFIX"
    fi
    if [ -n "$GUI_XEPHYR" ]; then
        kill "$GUI_XEPHYR" 2>/dev/null || true
        wait "$GUI_XEPHYR" 2>/dev/null || true
    fi
    gui_cleanup
}

# --- time --------------------------------------------------------------------------------

now_ms() {
    local now=${EPOCHREALTIME/[.,]/}
    echo $((now / 1000))
}

# to_ms SECONDS: seconds with up to three decimals, as milliseconds.
to_ms() {
    local whole=${1%.*} fraction=000
    [[ $1 != *.* ]] || fraction="${1#*.}000"
    echo $((whole * 1000 + 10#${fraction:0:3}))
}

# poll_until SECONDS COMMAND...: runs the command every 50 ms until it succeeds; false when
# the time runs out first.
poll_until() {
    local deadline=$(($(now_ms) + $(to_ms "$1")))
    shift
    until "$@"; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# --- processes ---------------------------------------------------------------------------

# start_program VAR EXE ARGS...: starts a Windows program from the build in the background,
# its output, and Wine's own error messages about it, going to the scratch directory; stores
# its process id in VAR.
start_program() {
    local var=$1 exe=$2
    shift 2
    (cd "$GUI_WORK" && WINEDEBUG=err+all exec wine "$GUI_BIN/$exe" "$@") >>"$GUI_WORK/$exe.out" 2>&1 &
    GUI_PIDS+=($!)
    printf -v "$var" '%s' "$!"
}

# wait_for_exit PID SECONDS: true once the process has ended.
wait_for_exit() {
    poll_until "$2" process_gone "$1"
}

process_gone() {
    ! kill -0 "$1" 2>/dev/null
}

# --- windows -----------------------------------------------------------------------------

# find_window VAR PID TITLE [SECONDS]: waits until the program shows a window with exactly
# this title and stores its X window id in VAR. Visibility shows up with a lag; hence the poll.
find_window() {
    local var=$1 pid=$2 title=$3 seconds=${4:-10} found
    if ! poll_until "$seconds" visible_window found "$pid" "$title"; then
        tail -n 20 "$GUI_WORK"/*.out 2>/dev/null || true
        gui_die "no visible window \"$title\" of process $pid after ${seconds} s"
    fi
    printf -v "$var" '%s' "$found"
}

# visible_window VAR PID TITLE: stores the first visible window's id; false if there is none.
visible_window() {
    local ids
    ids=$(xdotool search --all --onlyvisible --pid "$2" --name "^$3\$" 2>/dev/null) || return 1
    printf -v "$1" '%s' "${ids%%$'\n'*}"
}

window_hidden() {
    ! xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" >/dev/null 2>&1
}

# visible_windows PID: the ids of all visible windows of the program, one a line.
visible_windows() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | sort || true
}

# window_geometry WID: prints "X Y WIDTH HEIGHT" of the window on the screen.
window_geometry() {
    # shellcheck disable=SC2034 # WINDOW and SCREEN are set by the eval, unused but kept local.
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# window_position WID: prints "X Y".
window_position() {
    local geometry
    geometry=$(window_geometry "$1")
    echo "${geometry% * *}"
}

# wait_until_still WID: waits until the window has not moved for 300 ms (six glide ticks'
# worth of 50 ms), then prints its position.
wait_until_still() {
    local last current still=0 deadline=$(($(now_ms) + 10000))
    last=$(window_position "$1")
    while [ "$still" -lt 6 ] && [ "$(now_ms)" -lt "$deadline" ]; do
        sleep 0.05
        current=$(window_position "$1")
        if [ "$current" = "$last" ]; then
            still=$((still + 1))
        else
            still=0
            last=$current
        fi
    done
    echo "$last"
}

# close_window WID: closes a program's window as its user would, by the message its close box
# sends; close-window.exe finds it by a point of its client area.
close_window() {
    local x y
    read -r x y < <(to_screen "$1" 20 20)
    (cd "$GUI_WORK" && wine "$GUI_BIN/close-window.exe" "$x" "$y") >>"$GUI_WORK/close-window.exe.out" 2>&1
}

# --- mouse and keys ----------------------------------------------------------------------

# to_screen WID X Y: prints the screen point of a point in window coordinates.
to_screen() {
    local position
    position=$(window_position "$1")
    echo "$((${position% *} + $2)) $((${position#* } + $3))"
}

# click_at WID X Y [BUTTON]: clicks at a point given in window coordinates.
click_at() {
    local point
    point=$(to_screen "$1" "$2" "$3")
    # shellcheck disable=SC2086
    xdotool mousemove $point click "${4:-1}"
}

# press_at WID X Y: moves the pointer there and holds the left button down.
press_at() {
    local point
    point=$(to_screen "$1" "$2" "$3")
    # shellcheck disable=SC2086
    xdotool mousemove $point mousedown 1
}

release() {
    xdotool mouseup 1
}

# move_by DX DY: moves the pointer in one jump, which the window sees as one movement.
move_by() {
    xdotool mousemove_relative -- "$1" "$2"
    sleep 0.03
}

# creep_by DX DY [STEP]: moves the pointer in steps of at most STEP pixels per axis (2 unless
# given), one event each; with 2, a release afterwards throws nothing (a throw needs a last
# movement of 6 pixels).
creep_by() {
    local dx=$1 dy=$2 step=${3:-2} sx sy
    while [ "$dx" -ne 0 ] || [ "$dy" -ne 0 ]; do
        sx=$(clamp "$dx" "$step")
        sy=$(clamp "$dy" "$step")
        move_by "$sx" "$sy"
        dx=$((dx - sx))
        dy=$((dy - sy))
    done
}

# clamp VALUE LIMIT: VALUE limited to -LIMIT..LIMIT.
clamp() {
    if [ "$1" -gt "$2" ]; then
        echo "$2"
    elif [ "$1" -lt "-$2" ]; then
        echo "-$2"
    else
        echo "$1"
    fi
}

# pointer_park: moves the pointer to the screen's bottom-left corner, away from every window.
pointer_park() {
    local height
    height=$(xdotool getdisplaygeometry | cut -d ' ' -f 2)
    xdotool mousemove 0 $((height - 1))
}

# --- pictures ----------------------------------------------------------------------------

# screenshot FILE: the whole screen as X shows it. Not xwd: it copies a window that has a
# colormap of its own as a whole rectangle, over the cut-away parts of its shape, and shows
# popup menus as black boxes.
screenshot() {
    import -window root "$1"
}

# shot_until SECONDS FILE COMMAND...: takes screenshots into FILE until the command, which
# looks at FILE, succeeds; false when it never did within the time. A window shows what it
# painted only once its program's thread next waits, and an X window comes and goes with a lag,
# so a single look may come too early.
shot_until() {
    local seconds=$1
    shift
    poll_until "$seconds" shot_shows "$@"
}

shot_shows() {
    screenshot "$1"
    "${@:2}"
}

# crop FILE X Y WIDTH HEIGHT OUT: a part of a picture.
crop() {
    convert-im6.q16 "$1" -crop "$4x$5+$2+$3" +repage "$6"
}

# pixel FILE X Y: the colour as RRGGBB.
pixel() {
    convert-im6.q16 "$1" -format "%[hex:p{$2,$3}]" info:
}

# colour_share FILE X Y WIDTH HEIGHT red|green: the share of pixels in the area, in percent,
# whose red (or green) part exceeds both other parts by more than a quarter of the range.
colour_share() {
    local fx
    case "$6" in
        red) fx='r > g + 0.25 && r > b + 0.25' ;;
        green) fx='g > r + 0.25 && g > b + 0.25' ;;
        *) return 1 ;;
    esac
    convert-im6.q16 "$1" -crop "$4x$5+$2+$3" +repage -fx "$fx" -format '%[fx:round(100 * mean)]' info:
}

# differing_pixels A B: how many pixels of two same-sized pictures differ by more than a
# shade: Wine's tab control draws an edge pixel one shade apart after a partial repaint.
differing_pixels() {
    local count
    count=$(compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1) || true
    echo "${count%% *}"
}

# --- the state file of Tessolan-testhooks.exe --------------------------------------------
# Programs start in the scratch directory, so TESSOLAN_STATE_FILE=state.txt names
# $GUI_WORK/state.txt.

# state_value FILE KEY: the value of one line "KEY=VALUE"; empty when the file is missing.
state_value() {
    [ -f "$1" ] || return 0
    sed -n "s/^$2=//p" "$1"
}

state_is() {
    [ "$(state_value "$1" "$2")" = "$3" ]
}

# wait_for_state FILE KEY VALUE [SECONDS]: true once the file shows the value.
wait_for_state() {
    poll_until "${4:-5}" state_is "$1" "$2" "$3"
}

# --- the stand-in game's log -------------------------------------------------------------
# Programs start in the scratch directory, so a log named game.log is $GUI_WORK/game.log.
# What a line says is read by the game log's tools, with the game's own reader of its log; only the
# helpers polled in loops look at the log themselves, and then only at a line's first words.

# pieces_logged LOG: how many pieces the game has logged so far.
pieces_logged() {
    [ -f "$1" ] || { echo 0; return; }
    grep -c '^piece=' "$1" || true
}

# logged LOG WORD...: true once a line of the log begins with these words, e.g.
# `logged LOG summary` or `logged LOG event hang`. The game writes its lines the Windows way,
# ending in a carriage return.
logged() {
    local cr=$'\r'
    [ -f "$1" ] && grep -Eq "^${*:2}([ $cr]|\$)" "$1"
}

# log_answer LOG QUESTION...: what the game log's `log` query answers about the log, e.g.
# `log_answer LOG keyed --after 3`; empty when it has no answer, and it says why.
log_answer() {
    local log=${1#"$GUI_WORK"/}
    shift
    (cd "$GUI_WORK" && "$GUI_TOOL" game-log log --log "$log" "$@") || true
}

# played_after LOG COUNT: how many pieces logged after the first COUNT received keys.
played_after() {
    [ -f "$1" ] || { echo 0; return; }
    log_answer "$1" keyed --after "$2"
}

# played_after_event LOG EVENT: how many pieces logged after the first such event received keys.
played_after_event() {
    log_answer "$1" keyed --after-event "$2"
}

# event_value LOG EVENT FIELD: a field of the first event of that name.
event_value() {
    log_answer "$1" event "$2" "$3"
}

# verify_game LOG [OPTIONS...]: checks the game's log against the player's own decisions
# (the game log's check); prints its report, stores it in VERIFY_REPORT and its first line in
# VERIFIED.
verify_game() {
    VERIFY_REPORT=$(cd "$GUI_WORK" && "$GUI_TOOL" game-log verify --log "$@" 2>&1) || true
    grep -v '^event: ' <<<"$VERIFY_REPORT" | sed 's/^/  /'
    VERIFIED=$(head -n 1 <<<"$VERIFY_REPORT")
}

# verified FIELD: a number from the last verify_game report, e.g. `verified problems`; empty,
# and the field named on standard error, when the report has none.
verified() {
    "$GUI_TOOL" count "$1" "$VERIFIED" || true
}

# wait_for_game_end PID LOG [SECONDS]: waits until the game has written its summary and ended.
wait_for_game_end() {
    poll_until "${3:-120}" logged "$2" summary || gui_die "the game did not finish within ${3:-120} s"
    wait_for_exit "$1" 10 || true
}
