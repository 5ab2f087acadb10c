#!/usr/bin/env bash
# A game that stops answering for 6 s in the middle of a turn: Tessolan's window goes on
# following a drag step by step and opens its menu; when the game answers again, the piece
# it hung on gets its keys exactly once and in order, and play goes on with the next pieces.
# A second game hangs at its third piece, and "E&xit" still ends Tessolan at once.
# Usage: game_hangs.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

log=$GUI_WORK/game.log
# The drag is made of steps of this many pixels, each waited for. A window that waited for the
# hung game would follow only once the game answers, seconds later; how fast it follows on this
# machine is printed, not judged.
step=10

start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan
start_program game vorlax-standin.exe --gravity 300 --seed 5 --start-delay 2000 --pieces 30 --exit-at-end \
    --hang-at 10 --hang-ms 6000 --log game.log
poll_until 30 logged "$log" event hang || gui_die "the game never hung"
hung_at=$(now_ms)

# follow_until SECONDS WID X: true once the window's left edge is at X, looking as often as
# xdotool allows; false when the time runs out first.
follow_until() {
    local deadline=$(($(now_ms) + $(to_ms "$1")))
    until [ "$(window_position "$2" | cut -d ' ' -f 1)" = "$3" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
    done
}

read -r x _ < <(window_position "$main")
press_at "$main" 40 90
slowest=0
unfollowed=0
for _ in 1 2 3 4 5 6; do
    x=$((x + step))
    started=$(now_ms)
    xdotool mousemove_relative -- "$step" 0
    follow_until 2 "$main" "$x" || unfollowed=$((unfollowed + 1))
    took=$(($(now_ms) - started))
    [ "$took" -le "$slowest" ] || slowest=$took
done
creep_by 2 0
release
echo "measured: the slowest drag step was followed after $slowest ms"
check "each drag step is followed while the game hangs" "$unfollowed" -eq 0

before=$(visible_windows "$tessolan")
click_at "$main" 120 140 3
menu_opened() {
    [ -n "$(comm -13 <(echo "$before") <(visible_windows "$tessolan"))" ]
}
poll_until 2 menu_opened || true
check "the menu opens while the game hangs" -n "$(menu_opened && echo opened)"
xdotool key Escape
pointer_park
check "all of that happened while the game still hung" "$(($(now_ms) - hung_at))" -lt 6000

wait_for_game_end "$game" "$log" 60
verify_game game.log --expect-pieces 30
check "every piece got exactly the keys decided for its board, the hung one too" "$(verified problems)" -eq 0
check "no piece was missed, the hung one included" "$(verified played)" -eq 30

# A game hangs again; Exit does not wait for it.
start_program game vorlax-standin.exe --gravity 300 --seed 6 --start-delay 2000 --hang-at 3 --hang-ms 6000 \
    --log second.log
poll_until 30 logged "$GUI_WORK/second.log" event hang || gui_die "the second game never hung"
click_at "$main" 120 140 3
sleep 0.5
xdotool key x
pointer_park
exit_asked=$(now_ms)
# A Wine program that destroys its window takes about 2 s to end.
wait_for_exit "$tessolan" 10 || true
echo "measured: Tessolan ended $(($(now_ms) - exit_asked)) ms after Exit"
check "Exit ends Tessolan while the game hangs" -n "$(process_gone "$tessolan" && echo gone)"
check "...before the game answers again" -z "$(logged "$GUI_WORK/second.log" event awake && echo awake)"

gui_end
