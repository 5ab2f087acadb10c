#!/usr/bin/env bash
# Dragging moves the window by exactly the mouse's movement, from the background or from a
# label; a release glides on by (s - 5) + (s - 10) + ... pixels for a last movement of
# length s, truncated per axis; a hard throw stops at the edge of the screen; a press on the
# switch drags nothing.
# Usage: drag_and_throw.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan

# drag GRAB_X GRAB_Y CREEP_DX CREEP_DY LAST_DX LAST_DY: presses at a point in window
# coordinates, creeps (no throw), then makes one last movement and lets go; prints how far
# the window went once it is still.
drag() {
    local before after
    before=$(window_position "$main")
    press_at "$main" "$1" "$2"
    sleep 0.05
    creep_by "$3" "$4"
    # Kept apart from the creep, so the two are not merged into one movement.
    sleep 0.1
    [ "$5 $6" = "0 0" ] || move_by "$5" "$6"
    release
    after=$(wait_until_still "$main")
    echo "$((${after% *} - ${before% *})) $((${after#* } - ${before#* }))"
}

# what | grab point | creep | last movement | expected travel
cases=(
    "a drag on the background follows the mouse      | 40 90  | 30 20  | 0 0   | 30 20"
    "a drag on a label follows the mouse             | 90 124 | -20 10 | 0 0   | -20 10"
    "a last movement of (3, -4) throws nothing       | 40 90  | 0 0    | 3 -4  | 3 -4"
    "a last movement of 6 right glides 1 more        | 40 90  | 4 0    | 6 0   | 11 0"
    "a last movement of 23 right glides 42 more      | 40 90  | 4 0    | 23 0  | 69 0"
    "a last movement of (10, 20) glides (16, 34) more | 40 90  | 0 0    | 10 20 | 26 54"
    "a press on the switch drags nothing             | 90 75  | 10 0   | 0 0   | 0 0"
)
for case in "${cases[@]}"; do
    IFS='|' read -r what grab creep last expected <<<"$case"
    read -r what <<<"$what"
    read -r expected <<<"$expected"
    # shellcheck disable=SC2086
    travelled=$(drag $grab $creep $last)
    check "$what" "$travelled" = "$expected"
    pointer_park
done

# A throw hard enough to cross the right edge ends with the window's right side on it.
read -r screen_width _ < <(xdotool getdisplaygeometry)
read -r _ y_before < <(window_position "$main")
drag 40 90 0 0 60 0 >/dev/null
read -r x_after y_after < <(window_position "$main")
check "a hard throw to the right stops at the screen's right edge" "$x_after" -eq $((screen_width - 180))
check "a throw straight right keeps the height" "$y_after" -eq "$y_before"

gui_end
