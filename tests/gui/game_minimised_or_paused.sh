#!/usr/bin/env bash
# A game minimised for a few seconds gets no key while it is minimised, and is played again
# once restored. A game that shows another screen for a few seconds (a pause screen over
# the whole window) gets no key: that screen reads as an all-filled board, whose "piece" cannot
# leave the spawn row. It is played again on its board afterwards.
# Usage: game_minimised_or_paused.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan

# play_with_fault NAME EVENT_AFTER OPTIONS...: plays a game of 25 pieces with the fault,
# checks every piece that got keys, and stores in AFTER the pieces played after the line
# "event EVENT_AFTER".
play_with_fault() {
    local name=$1 after_event=$2 log=$GUI_WORK/$1.log
    shift 2
    start_program game vorlax-standin.exe --gravity 300 --seed 12 --start-delay 2000 --pieces 25 --exit-at-end \
        --log "$name.log" "$@"
    wait_for_game_end "$game" "$log" 90
    verify_game "$name.log" --allow-missed --expect-pieces 25
    AFTER=$(played_after_event "$log" "$after_event")
}

play_with_fault minimised restored --minimise-at 8 --minimise-ms 3000
check "no key reaches the game while it is minimised" "$(event_value "$GUI_WORK/minimised.log" restored keys)" = 0
check "every piece that got keys got those decided for its board" "$(verified problems)" -eq 0
check "pieces are played again once the game is restored" "$AFTER" -ge 10

play_with_fault paused resumed --pause-at 8 --pause-ms 3000
keys=$(event_value "$GUI_WORK/paused.log" resumed keys)
check "the game logged the keys it got while the pause screen showed" -n "$keys"
check "the pause screen gets no key" -z "$(tr ',' '\n' <<<"$keys" | grep -vx none || true)"
check "every piece that got keys got those decided for its board" "$(verified problems)" -eq 0
check "pieces are played again once the board shows again" "$AFTER" -ge 10

gui_end
