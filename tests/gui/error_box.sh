#!/usr/bin/env bash
# An exception that escapes the play tick again and again, on every tick of the 1 ms timer
# for a while, shows one error box titled "Tessolan" at a time, never a stack of them, and
# does not end the program; once the box is closed and the fault has passed, play goes on.
# Usage: error_box.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

log=$GUI_WORK/game.log

# Play ticks 20 to 219 throw: some pieces are played first, then the fault lasts for a
# couple of seconds, most of it while a box is shown.
TESSOLAN_THROW_IN_PLAY_TICKS=20,200 start_program tessolan Tessolan-testhooks.exe
find_window main "$tessolan" Tessolan
start_program game vorlax-standin.exe --gravity 1000 --seed 21 --start-delay 2000 --pieces 1500 --log game.log

# titled_windows: how many visible windows of Tessolan are titled "Tessolan" (the main
# window and its error boxes).
titled_windows() {
    xdotool search --all --onlyvisible --pid "$tessolan" --name '^Tessolan$' 2>/dev/null | grep -c . || true
}
box_shown() {
    [ "$(titled_windows)" -ge 2 ]
}
window_gone() {
    ! xdotool search --all --onlyvisible --pid "$tessolan" --name '^Tessolan$' 2>/dev/null | grep -qx "$1"
}

# Boxes are closed one by one as they come, until none has come for 3 s: while the fault
# lasts, the next tick shows a new one.
boxes=0
most=1
while [ "$boxes" -lt 20 ] && poll_until 3 box_shown; do
    boxes=$((boxes + 1))
    # Watched for a while: more ticks fail while the box is up.
    for _ in $(seq 1 20); do
        shown=$(titled_windows)
        [ "$shown" -le "$most" ] || most=$shown
        sleep 0.05
    done
    box=$(xdotool search --all --onlyvisible --pid "$tessolan" --name '^Tessolan$' | grep -vx "$main" | head -n 1)
    # Keys sent to a window without the focus do not reach the box's button.
    xdotool windowfocus "$box" key Return
    poll_until 5 window_gone "$box" || gui_die "the error box did not close"
done
echo "measured: $boxes error box(es) shown one after the other"
check "an error box is shown" "$boxes" -ge 1
check "never more than one error box at a time" "$most" -le 2
check "the program goes on running" -z "$(process_gone "$tessolan" && echo gone)"

mark=$(pieces_logged "$log")
played_since_mark() {
    [ "$(played_after "$log" "$mark")" -ge 3 ]
}
poll_until 20 played_since_mark || true
check "play goes on once the fault has passed" "$(played_after "$log" "$mark")" -ge 3
verify_game game.log --allow-missed
check "every piece that got keys got those decided for its board" "$(verified problems)" -eq 0

gui_end
