#!/usr/bin/env bash
# On a desktop of two monitors side by side, a window dragged onto the second one and thrown
# there glides within that monitor's work area: thrown towards its outer edge or back towards
# the first monitor, it stops at the second monitor's edges instead of jumping onto the first.
# Wine finds two monitors on a nested X server, Xephyr with Xinerama and without RandR:
# 0,0-1024,768 (the primary) and 1024,0-1824,600. Programs there run in a copy of the Wine
# prefix with a Wine server of their own, because Wine writes the monitors it finds into the
# prefix's registry, where the tests on the plain display would find them too.
# Usage: drag_and_throw_two_monitors.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"
command -v Xephyr >/dev/null || gui_die "Xephyr is not installed (scripts/setup installs it)"
[ -d "${WINEPREFIX:-}" ] || gui_die "no Wine prefix: run the GUI tests through scripts/test"

xephyr=""
own_prefix=""

# Stops the Wine server of the prefix copy, with every program in it, before the nested
# display goes; then what lib.sh started and made.
two_monitors_cleanup() {
    if [ -n "$own_prefix" ]; then
        WINEPREFIX=$own_prefix wineserver -k >/dev/null 2>&1 || true
        rm -rf "$own_prefix"
    fi
    if [ -n "$xephyr" ]; then
        kill "$xephyr" 2>/dev/null || true
        wait "$xephyr" 2>/dev/null || true
    fi
    gui_cleanup
}
trap two_monitors_cleanup EXIT

# The nested display writes its number to the pipe once it takes connections; the poll
# afterwards makes sure it answers.
mkfifo "$GUI_WORK/xephyr.fifo"
Xephyr +xinerama -extension RANDR -screen 1024x768 -screen 800x600 -nolisten tcp -displayfd 3 \
    3>"$GUI_WORK/xephyr.fifo" >"$GUI_WORK/xephyr.out" 2>&1 &
xephyr=$!
nested=""
read -r -t 20 nested <"$GUI_WORK/xephyr.fifo" || true
[ -n "$nested" ] || gui_die "Xephyr did not start: $(cat "$GUI_WORK/xephyr.out")"
export DISPLAY=":$nested"
poll_until 10 xdotool getdisplaygeometry >/dev/null || gui_die "Xephyr on $DISPLAY does not answer"

own_prefix=$(mktemp -d "${TMPDIR:-/tmp}/tessolan-two-monitors.XXXXXX")
cp -a "$WINEPREFIX/." "$own_prefix/"
export WINEPREFIX=$own_prefix
wineserver -p >/dev/null 2>&1
wine wineboot >/dev/null 2>&1 </dev/null

start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan

# Onto the second monitor, in steps; the last ones are short, so the release throws nothing.
target_x=1300
read -r x y_start < <(window_position "$main")
press_at "$main" 40 90
sleep 0.05
creep_by $((target_x - 2 - x)) 0 20
# Kept apart from the long steps, so they are not merged into one movement.
sleep 0.1
creep_by 2 0
release
read -r x y < <(wait_until_still "$main")
check "the window is dragged onto the second monitor" "$x $y" = "$target_x $y_start"

# throw LAST_DX LAST_DY: grabs the window, moves the mouse once and lets go; prints where the
# window comes to rest.
throw() {
    press_at "$main" 40 90
    sleep 0.05
    move_by "$1" "$2"
    release
    wait_until_still "$main"
}

# The second monitor's far edges: 1824 - 180 and 600 - 180; the first monitor's would be
# 1024 - 180 and 768 - 180.
read -r x y < <(throw 60 40)
check "a hard throw right and down stops at the second monitor's right and bottom edges" "$x $y" = "1644 420"

read -r x y < <(throw -100 -60)
check "a hard throw left and up, towards the first monitor, stops at the second one's left edge" "$x $y" = "1024 0"

gui_end
