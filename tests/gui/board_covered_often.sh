#!/usr/bin/env bash
# Windows of another program come and go over the lower rows of the game's board, again and
# again, while Tessolan plays: no piece may get keys decided on a board read through one of
# them, not even while a window that has gone still shows on the screen (under Wine a window
# stays on the screen for about 2 s after it was hidden or destroyed).
# Usage: board_covered_often.sh BIN_DIR
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

log=$GUI_WORK/game.log
read -r board_left board_top cell_width cell_height < <("$GUI_TOOL" lab picture | sed -n 's/^cells //p')

start_program game vorlax-standin.exe --gravity 100 --seed 5 --bag --start-delay 3000 --log game.log
find_window game_window "$game" "Vorlax 2000 stand-in"
start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan
read -r client_x client_y < <(window_position "$game_window")
cover_x=$((client_x + board_left - 10))
cover_y=$((client_y + board_top + 15 * cell_height))
cover_width=$((10 * cell_width + 20))
cover_height=$((8 * cell_height + 10))

at_least_logged() {
    [ "$(pieces_logged "$log")" -ge "$1" ]
}
poll_until 20 at_least_logged 3 || gui_die "no piece landed"

for round in $(seq 1 "${COVER_ROUNDS:-10}"); do
    start_program cover covering-window.exe "$cover_x" "$cover_y" "$cover_width" "$cover_height" 800
    wait_for_exit "$cover" 10 || gui_die "covering window $round did not close"
    sleep 0.7
done

verify_game game.log --allow-missed
check "every piece that got keys got those decided for its board" "$(verified problems)" -eq 0
check "pieces got keys" "$(verified played)" -gt 20

gui_end
