#!/usr/bin/env bash
# Tessolan started again while it plays: the second start brings the first one's window to the
# front and ends at once with status 0, with no window of its own and no key to the game; the
# first plays on, every piece with exactly the keys decided for it.
# Usage: single_instance.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

log=$GUI_WORK/game.log
# Played at about 25 pieces a second, the game lasts some 16 s: long enough to outlast two starts
# of Tessolan (about a second each, three on a loaded machine) and show play after them.
readonly PIECES=400

played_at_least() {
    [ "$(played_after "$log" 0)" -ge "$1" ]
}

# The windows titled Tessolan on the screen, one id a line.
tessolan_windows() {
    xdotool search --all --onlyvisible --name '^Tessolan$' 2>/dev/null | sort || true
}

start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan
start_program game vorlax-standin.exe --gravity 300 --seed 31 --start-delay 2000 --pieces $PIECES --exit-at-end \
    --log game.log
find_window game_window "$game" "Vorlax 2000 stand-in"
# Tessolan's window goes partly behind the game's side panel, beside its board: a window over
# the board would stop the play.
read -r game_x game_y < <(window_position "$game_window")
xdotool windowmove "$main" $((game_x + 200)) $((game_y + 130))
# A point of Tessolan's skin behind the panel, and one of the panel beside Tessolan's window.
read -r hidden_x hidden_y < <(to_screen "$main" 40 75)
read -r panel_x panel_y < <(to_screen "$game_window" 180 280)
poll_until 20 played_at_least 3 || gui_die "Tessolan did not play the game"

# in_front PICTURE: true when Tessolan's skin shows where the game's panel would cover it.
in_front() {
    [ "$(pixel "$1" "$hidden_x" "$hidden_y")" != "$(pixel "$1" "$panel_x" "$panel_y")" ]
}

behind() {
    ! in_front "$1"
}

# Both builds of Tessolan started again while it plays, each with the game's window in front.
for exe in Tessolan.exe Tessolan-testhooks.exe; do
    xdotool windowraise "$game_window"
    shot_until 5 "$GUI_WORK/before-$exe.png" behind "$GUI_WORK/before-$exe.png" || true
    check "the game's panel lies over Tessolan's window before $exe starts" \
        -z "$(in_front "$GUI_WORK/before-$exe.png" && echo "in front")"
    start_program second "$exe"
    started=$(now_ms)
    wait_for_exit "$second" 10 || gui_die "the second start, $exe, did not end"
    echo "measured: $exe ended $(($(now_ms) - started)) ms after it was started"
    status=0
    wait "$second" || status=$?
    check "$exe started again ended with status 0" "$status" -eq 0
    check "...the only Tessolan window is the first one's" "$(tessolan_windows)" = "$main"
    shot_until 5 "$GUI_WORK/after-$exe.png" in_front "$GUI_WORK/after-$exe.png" || true
    check "...and it is in front of the game's now" -n "$(in_front "$GUI_WORK/after-$exe.png" && echo "in front")"
done
after_second=$(pieces_logged "$log")

wait_for_game_end "$game" "$log" 90
check "the first Tessolan is still running" -z "$(process_gone "$tessolan" && echo gone)"
check "...and played on after the second start" "$(played_after "$log" "$after_second")" -ge 20
verify_game game.log --expect-pieces $PIECES
check "every piece got exactly the keys decided for it" "$(verified problems)" -eq 0

gui_end
