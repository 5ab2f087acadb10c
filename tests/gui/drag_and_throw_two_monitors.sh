#!/usr/bin/env bash
# On a desktop of two monitors side by side, a window dragged onto the second one and thrown
# there glides within that monitor's work area: thrown towards its outer edge or back towards
# the first monitor, it stops at the second monitor's edges instead of jumping onto the first.
# The monitors are those of lib.sh's two_monitors_begin.
# Usage: drag_and_throw_two_monitors.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"
two_monitors_begin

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
