#!/usr/bin/env bash
# A second game opened beside the one being played, and brought to the front, does not take
# Tessolan away: the first gets every key, the second none, until the first closes; then the
# second is found, measured and played.
# Usage: second_game.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

first_log=$GUI_WORK/first.log
second_log=$GUI_WORK/second.log

logged_at_least() {
    [ "$(pieces_logged "$1")" -ge "$2" ]
}

start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan

# Every game opens at the same place: the first moves to the right, out of the second's way
# and of Tessolan's.
start_program first vorlax-standin.exe --gravity 300 --seed 12 --start-delay 2000 --log first.log
find_window first_window "$first" "Vorlax 2000 stand-in"
xdotool windowmove "$first_window" 700 22
poll_until 20 logged_at_least "$first_log" 5 || gui_die "the first game's pieces were not played"

# The second game's pieces, left alone, fall to the stack in about five seconds each.
start_program second vorlax-standin.exe --gravity 200 --seed 13 --bag --pieces 60 --exit-at-end --log second.log
find_window second_window "$second" "Vorlax 2000 stand-in"
# A click puts it in front, so that a look-up for the game's window class finds it first.
click_at "$second_window" 100 100
pointer_park
in_front=$(now_ms)

# The first is closed once a piece of the second has landed by itself, three search ticks at
# least after the second came in front.
poll_until 30 logged_at_least "$second_log" 1 || true
while [ $(($(now_ms) - in_front)) -lt 3000 ]; do
    sleep 0.1
done
close_window "$first_window"
wait_for_exit "$first" 10 || gui_die "the first game did not close"
beside_ms=$(($(now_ms) - in_front))
before_close=$(pieces_logged "$second_log")
echo "measured: the second game was in front for $beside_ms ms while the first was played"

verify_game first.log
check "the first game got every piece's keys, as decided" "$(verified problems)" -eq 0
check "...and was played to its close" "$(verified played)" -ge 20

wait_for_game_end "$second" "$second_log" 60
cp "$second_log" "$GUI_WORK/second-copy.log"
keyed_before=$(($(played_after "$GUI_WORK/second-copy.log" 0) - $(played_after "$GUI_WORK/second-copy.log" "$before_close")))
check "pieces of the second game landed while the first was played" "$before_close" -ge 1
check "...and none of them got keys" "$keyed_before" -eq 0
check "the second game is played once the first has closed" "$(played_after "$second_log" "$before_close")" -ge 20
verify_game second.log --allow-missed --expect-pieces 60
check "every piece of the second game that got keys got those decided" "$(verified problems)" -eq 0

gui_end
