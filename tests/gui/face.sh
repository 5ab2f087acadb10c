#!/usr/bin/env bash
# The main window's face: a 180 x 180 window centred on the screen, cut to a circle whose
# corners show and pass on what lies beneath, painted inside from the background picture.
# Also: the product build writes no state file, whatever the environment says.
# Usage: face.sh BIN_DIR RESOURCES_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"
background_picture=${2:?}/formback.bmp

TESSOLAN_STATE_FILE=state.txt start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan

# A root colour that no picture of the program contains. Set only now: the virtual display
# resets itself, root colour included, whenever its last client goes.
beneath=FF00FF
xsetroot -solid "#$beneath"

read -r x y width height < <(window_geometry "$main")
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
check "the window is 180 pixels wide" "$width" -eq 180
check "the window is 180 pixels high" "$height" -eq 180
check "the window is centred horizontally" "$x" -eq $(((screen_width - 180) / 2))
check "the window is centred vertically" "$y" -eq $(((screen_height - 180) / 2))

shot=$GUI_WORK/face.png

# shown_differs AX AY AW AH: how many pixels of an area, in window coordinates, differ
# between the last screenshot and the background picture.
shown_differs() {
    crop "$shot" $((x + $1)) $((y + $2)) "$3" "$4" "$GUI_WORK/shown.png"
    convert-im6.q16 "$background_picture" -crop "$3x$4+$1+$2" +repage "$GUI_WORK/picture.png"
    differing_pixels "$GUI_WORK/shown.png" "$GUI_WORK/picture.png"
}

painted() {
    screenshot "$shot"
    [ "$(shown_differs 15 55 20 40)" = 0 ]
}
poll_until 5 painted || true

# The corners, points near them and the 2-pixel rim half-way along each side lie outside
# the circle.
for point in "0 0" "179 0" "0 179" "179 179" "20 20" "159 159" "90 0" "1 90" "178 90" "90 179"; do
    read -r px py <<<"$point"
    check "the cut-away point ($px, $py) shows the screen beneath" \
        "$(pixel "$shot" $((x + px)) $((y + py)))" = "$beneath"
done

# Areas inside the circle away from every control show the background picture unchanged.
for area in "15 55 20 40" "125 64 40 32" "105 135 35 20" "5 88 4 4" "88 5 4 4" "171 88 4 4" "88 171 4 4"; do
    # shellcheck disable=SC2086
    check "the area at ($area) shows the background picture" "$(shown_differs $area)" = 0
done

# The region decides input too: over a corner the pointer is over the root window, just as
# over an empty part of the screen.
window_under() {
    xdotool mousemove "$1" "$2" getmouselocation --shell | sed -n 's/^WINDOW=//p'
}
window_under_point() {
    # shellcheck disable=SC2046
    window_under $(to_screen "$main" "$1" "$2")
}
root=$(window_under 0 $((screen_height - 1)))
[ -n "$root" ] || gui_die "xdotool reports no window under the pointer"
check "a pointer in the top-left corner is over what lies beneath" "$(window_under_point 1 1)" = "$root"
check "a pointer in the bottom-right corner is over what lies beneath" "$(window_under_point 178 178)" = "$root"
check "a pointer at the centre is over the window" "$(window_under_point 90 90)" = "$main"
pointer_park

check "the product writes no state file" ! -e "$GUI_WORK/state.txt"

gui_end
