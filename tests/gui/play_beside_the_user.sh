#!/usr/bin/env bash
# Play goes on while the user works with Tessolan's own window: with the About box open,
# while the window is dragged, and while it glides after a throw, every piece is played as
# decided and none is missed.
# Usage: play_beside_the_user.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

log=$GUI_WORK/game.log

start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan
# The player drops each piece as soon as it appears, some 20 to 40 a second: this game
# lasts long enough for everything below. Under Wine without a window manager, hiding a
# window with a title bar (the About box) waits up to 2 s for a manager that never answers;
# a row of gravity takes longer, so that wait does not cost the piece just come in.
start_program game vorlax-standin.exe --gravity 3000 --seed 12 --start-delay 2000 --pieces 1500 --log game.log

at_least_logged() {
    [ "$(pieces_logged "$log")" -ge "$1" ]
}
# pieces_land_while WHAT: waits until three more pieces have landed.
pieces_land_while() {
    local mark
    mark=$(pieces_logged "$log")
    poll_until 20 at_least_logged $((mark + 3)) || true
    check "pieces get keys while $1" "$(played_after "$log" "$mark")" -ge 3
}

poll_until 20 at_least_logged 3 || gui_die "no piece landed"

click_at "$main" 120 140 3
sleep 0.5
xdotool key a
pointer_park
find_window about "$tessolan" "About Tessolan"
pieces_land_while "the About box is open"
xdotool key --window "$about" Return
poll_until 5 window_hidden "$tessolan" "About Tessolan" || gui_die "the About box did not close"

press_at "$main" 40 90
for _ in 1 2 3 4 5 6 7 8 9 10; do
    move_by 2 1
    sleep 0.2
done
mark=$(pieces_logged "$log")
for _ in 1 2 3 4 5 6 7 8 9 10; do
    move_by -2 -1
    sleep 0.2
done
release
check "pieces get keys while the window is dragged" "$(played_after "$log" "$mark")" -ge 1

press_at "$main" 40 90
move_by -30 -20
release
pieces_land_while "the window glides after a throw"

check "the game was still running at the end" -z "$(logged "$log" summary && echo ended)"
verify_game game.log
check "every piece was played as decided" "$(verified problems)" -eq 0
check "no piece was missed" "$(verified missed)" -eq 0

gui_end
