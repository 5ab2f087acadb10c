#!/usr/bin/env bash
# While another window lies over the game's board, Tessolan reads nothing there and sends
# nothing: its own window dragged over the board, and another program's window over a second
# game's, leave the pieces to fall by themselves, and play goes on once the board is clear.
# Tessolan's window is round: its square's cut-away corner over the board stops nothing.
# Usage: board_covered.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

log=$GUI_WORK/game.log
# The stand-in's default board, as its picture's description places its cells.
read -r board_left board_top cell_width cell_height < <("$GUI_TOOL" lab picture | sed -n 's/^cells //p')
board_width=$((10 * cell_width))
board_height=$((23 * cell_height))

# The game first, so that Tessolan's window, made later, lies above it. A piece left alone
# falls to the stack in about seven seconds; each adds to a heap in the middle of the board.
# Pieces dealt from a bag of seven keep Tessolan's stack low around it.
start_program game vorlax-standin.exe --gravity 300 --seed 12 --bag --start-delay 3000 --log game.log
find_window game_window "$game" "Vorlax 2000 stand-in"
start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan
read -r client_x client_y < <(window_position "$game_window")
board_x=$((client_x + board_left))
board_y=$((client_y + board_top))

at_least_logged() {
    [ "$(pieces_logged "$log")" -ge "$1" ]
}

# keyed_between FIRST LAST: how many of the pieces logged after the first FIRST, up to the
# LAST-th, received keys. Both counts are read from one copy of the log, which the game goes
# on writing meanwhile.
keyed_between() {
    cp "$log" "$GUI_WORK/copy.log"
    echo $(($(played_after "$GUI_WORK/copy.log" "$1") - $(played_after "$GUI_WORK/copy.log" "$2")))
}

# drag_main_to X Y: drags Tessolan's window by its background until its top-left corner is
# at the screen point, in steps of at most 20 pixels as a hand's drag goes, and lets go after
# a short last step, so that nothing is thrown.
drag_main_to() {
    local x y dx dy last_dx last_dy
    read -r x y < <(window_position "$main")
    dx=$(($1 - x))
    dy=$(($2 - y))
    last_dx=$(clamp "$dx" 2)
    last_dy=$(clamp "$dy" 2)
    dx=$((dx - last_dx))
    dy=$((dy - last_dy))
    press_at "$main" 40 90
    sleep 0.05
    creep_by "$dx" "$dy" 20
    # Kept apart from the steps, so that the last movement is short and throws nothing.
    sleep 0.1
    [ "$last_dx $last_dy" = "0 0" ] || move_by "$last_dx" "$last_dy"
    release
    pointer_park
    check "Tessolan's window went to ($1, $2)" "$(wait_until_still "$main")" = "$1 $2"
}

# pieces_fall_alone WHAT: waits until a piece has landed by itself and checks that no piece
# landed in the meantime with keys.
pieces_fall_alone() {
    local mark
    # A piece played just before the board was covered lands at once.
    sleep 0.3
    mark=$(pieces_logged "$log")
    poll_until 20 at_least_logged $((mark + 1)) || true
    COVERED_END=$(pieces_logged "$log")
    check "a piece lands while $1" "$COVERED_END" -ge $((mark + 1))
    check "no piece gets keys while $1" "$(keyed_between "$mark" "$COVERED_END")" -eq 0
}

keyed_at_least() {
    [ "$(played_after "$log" "$1")" -ge "$2" ]
}

# play_goes_on WHAT: waits until three pieces landed since the last covering got keys.
play_goes_on() {
    poll_until 30 keyed_at_least "$COVERED_END" 3 || true
    check "pieces get keys again once $1" "$(played_after "$log" "$COVERED_END")" -ge 3
}

poll_until 20 at_least_logged 3 || gui_die "no piece landed"
read -r home_x home_y < <(window_position "$main")
screenshot "$GUI_WORK/before.png"
crop "$GUI_WORK/before.png" $((home_x + 20)) $((home_y + 80)) 20 20 "$GUI_WORK/skin-before.png"

# skin_over_board_differs SHOT: how many pixels of Tessolan's skin over the board differ in
# the screenshot from where it lay before.
skin_over_board_differs() {
    crop "$1" $((board_x + 12)) $((board_y + 180)) 20 20 "$GUI_WORK/skin-over-board.png"
    differing_pixels "$GUI_WORK/skin-before.png" "$GUI_WORK/skin-over-board.png"
}

skin_over_board() {
    [ "$(skin_over_board_differs "$1")" -eq 0 ]
}

# Tessolan's window over the middle of the board.
drag_main_to $((board_x - 8)) $((board_y + 100))
shot_until 5 "$GUI_WORK/covered-by-tessolan.png" skin_over_board "$GUI_WORK/covered-by-tessolan.png" || true
check "Tessolan's window shows over the board" "$(skin_over_board_differs "$GUI_WORK/covered-by-tessolan.png")" -eq 0
pieces_fall_alone "Tessolan's window lies over the board"
drag_main_to "$home_x" "$home_y"
play_goes_on "Tessolan's window has left the board"

# Only the square's corner outside the circle over the board's bottom-right 20 x 20 pixels:
# the cell sampled there, at (150, 345) of the client area, still shows the game.
drag_main_to $((board_x + board_width - 20)) $((board_y + board_height - 20))
mark=$(pieces_logged "$log")
poll_until 20 at_least_logged $((mark + 10)) || true
corner_end=$(pieces_logged "$log")
check "pieces land while the corner of Tessolan's square lies over the board" "$corner_end" -ge $((mark + 10))
check "...and every one of them gets keys" "$(keyed_between "$mark" "$corner_end")" -eq $((corner_end - mark))
drag_main_to "$home_x" "$home_y"

verify_game game.log --allow-missed
check "every piece that got keys got those decided for its board, with Tessolan's window over it" \
    "$(verified problems)" -eq 0

# The pieces left alone have built a heap in the middle that could end this game soon: the
# other program's window comes over a fresh one.
kill "$game"
wait_for_exit "$game" 10 || gui_die "the first game did not end"
log=$GUI_WORK/second.log
start_program game vorlax-standin.exe --gravity 300 --seed 13 --bag --start-delay 2000 --log second.log
find_window game_window "$game" "Vorlax 2000 stand-in"
read -r client_x client_y < <(window_position "$game_window")
board_x=$((client_x + board_left))
board_y=$((client_y + board_top))
poll_until 20 keyed_at_least 0 3 || gui_die "Tessolan did not play the second game"

# Another program's window over the board's middle, until it is clicked.
start_program cover covering-window.exe $((board_x + 20)) $((board_y + 120)) 200 150 60000
find_window cover_window "$cover" "Covering window"
other_window_pixel() {
    pixel "$1" $((board_x + 80)) $((board_y + 200))
}
other_window_shows() {
    [ "$(other_window_pixel "$1")" = 808080 ]
}
shot_until 5 "$GUI_WORK/covered-by-another.png" other_window_shows "$GUI_WORK/covered-by-another.png" || true
check "the other window shows over the board" "$(other_window_pixel "$GUI_WORK/covered-by-another.png")" = 808080
pieces_fall_alone "another window lies over the board"
click_at "$cover_window" 100 75
pointer_park
wait_for_exit "$cover" 10 || gui_die "the covering window did not close"
play_goes_on "the other window has gone"

verify_game second.log --allow-missed
check "every piece that got keys got those decided for its board, with the other window over it" \
    "$(verified problems)" -eq 0

gui_end
