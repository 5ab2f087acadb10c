#!/usr/bin/env bash
# Tessolan.exe beside the stand-in at a fast gravity, game after game (a new seed whenever a
# game ends) until about 150 pieces are logged: no piece may get keys other than those decided
# for its board, or come to rest where its keys would not put it. How many pieces were played,
# late or missed depends on the machine's speed and load, so those shares are printed, not checked.
# Usage: keep_up.sh BIN_DIR GRAVITY_MS
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"
gravity=${2:?"usage: $0 BIN_DIR GRAVITY_MS"}

readonly PIECES=150
# New games start only within this budget, which keeps the test within about a minute.
readonly PLAY_SECONDS=45

start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan
# Its window opens in the middle of the screen; kept off the game's board, which it would hide.
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
xdotool windowmove "$main" $((screen_width - 200)) $((screen_height - 200))

# count FIELD: a number from the last verify_game report, 0 when it has none.
count() {
    local value
    value=$(verified "$1")
    echo "${value:-0}"
}

games=0 pieces=0 played=0 late=0 missed=0 problems=0 judged=0
started=$SECONDS
while [ "$pieces" -lt "$PIECES" ] && [ $((SECONDS - started)) -lt "$PLAY_SECONDS" ]; do
    games=$((games + 1))
    log=game-$games.log
    # Tessolan looks for a game once a second: the first piece waits until it has found this one.
    start_program game vorlax-standin.exe --gravity "$gravity" --seed "$games" --start-delay 1500 \
        --pieces $((PIECES - pieces)) --exit-at-end --log "$log"
    wait_for_game_end "$game" "$GUI_WORK/$log" 60
    verify_game "$log" --allow-missed
    if [ "$(count pieces)" -gt 0 ]; then
        judged=$((judged + 1))
    fi
    pieces=$((pieces + $(count pieces)))
    played=$((played + $(count played)))
    late=$((late + $(count late)))
    missed=$((missed + $(count missed)))
    problems=$((problems + $(count problems)))
done

share() {
    awk -v part="$1" -v whole="$2" 'BEGIN { printf "%.0f%%", (whole > 0 ? 100 * part / whole : 0) }'
}
echo "measured: ${gravity} ms per row, $games games, $pieces pieces: played $(share "$played" "$pieces")" \
    "(late $(share "$late" "$pieces")), missed $(share "$missed" "$pieces"), $problems problems"
check "every game's log was judged" "$judged" -eq "$games"
check "Tessolan kept running" -z "$(process_gone "$tessolan" && echo gone)"
check "no piece got keys other than decided for its board or came to rest elsewhere" "$problems" -eq 0

gui_end
