#!/usr/bin/env bash
# A game closed in the middle of play: at the next search Tessolan shows "Idle..." and "...",
# stops its play timer and sends nothing more; a game started later is found and played from
# its first piece. A game closed and at once followed by one with another picture is measured
# afresh and played from its first piece. A game that opens on another screen is not taken for
# one measured before: it is measured once its board shows, and played from then on.
# Usage: game_closes.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

state=$GUI_WORK/state.txt

TESSOLAN_STATE_FILE=state.txt start_program tessolan Tessolan-testhooks.exe
find_window main "$tessolan" Tessolan

start_program game vorlax-standin.exe --gravity 300 --seed 3 --start-delay 2000 --close-after 12 --log first.log
wait_for_exit "$game" 60 || gui_die "the first game did not close"
closed=$(now_ms)
wait_for_state "$state" status "Idle..." 5 || true
echo "measured: idle $(($(now_ms) - closed)) ms after the game closed"
check "the status reads idle once the game has closed" "$(state_value "$state" status)" = "Idle..."
check "the block size reads ... once the game has closed" "$(state_value "$state" blocksize)" = "..."
check "the play timer stops once the game has closed" "$(state_value "$state" playtimer)" = off
verify_game first.log --allow-missed
check "the closed game's pieces were played as decided" "$(verified problems)" -eq 0
check "the closed game's pieces before the close were played" "$(verified played)" -ge 10

sleep 2
check "Tessolan goes on running without a game" -z "$(process_gone "$tessolan" && echo gone)"
start_program game vorlax-standin.exe --gravity 300 --seed 4 --start-delay 2000 --pieces 15 --exit-at-end \
    --log second.log
wait_for_game_end "$game" "$GUI_WORK/second.log" 60
verify_game second.log --expect-pieces 15
check "a game started later is played from its first piece, every piece as decided" "$(verified problems)" -eq 0

start_program game vorlax-standin.exe --gravity 300 --seed 7 --start-delay 2000 --close-after 8 --log third.log
wait_for_exit "$game" 60 || gui_die "the third game did not close"
start_program game vorlax-standin.exe --gravity 300 --seed 8 --start-delay 2000 --pieces 15 --exit-at-end \
    --cell-width 12 --cell-height 16 --board-left 20 --board-top 13 --frame 3 --gap 4 --log fourth.log
wait_for_state "$state" blocksize 12 10 || true
check "a game started right after another is measured afresh" "$(state_value "$state" blocksize)" = 12
wait_for_game_end "$game" "$GUI_WORK/fourth.log" 60
verify_game fourth.log --expect-pieces 15
check "...and played from its first piece, every piece as decided" "$(verified problems)" -eq 0

# Its pause screen from the start, in a window lower than the calibration's diagonal reaches and
# wide enough that the diagonal passes left of the word "Paused": the scans find no board there,
# and keep values of the game before that put the board's cells below this window.
start_program game vorlax-standin.exe --gravity 300 --seed 9 --start-delay 0 --pause-at 1 --pause-ms 2500 \
    --cell-width 12 --cell-height 6 --pieces 15 --exit-at-end --log fifth.log
wait_for_game_end "$game" "$GUI_WORK/fifth.log" 60
verify_game fifth.log --allow-missed --expect-pieces 15
echo "measured: $(verified played) of 15 pieces played"
check "a game that opens on another screen is played once its board shows" "$(verified played)" -ge 13
check "...every piece as decided" "$(verified problems)" -eq 0

gui_end
