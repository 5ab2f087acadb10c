#!/usr/bin/env bash
# The status line goes from idle to found when the stand-in game starts, and the on/off
# switch pauses and resumes play: three clicks give off, on, off, the glyph follows each
# click, no key reaches the game while off, and the status stays found throughout.
# Usage: status_and_switch.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

state=$GUI_WORK/state.txt
game_log=$GUI_WORK/game.log

TESSOLAN_STATE_FILE=state.txt start_program tessolan Tessolan-testhooks.exe
find_window main "$tessolan" Tessolan
poll_until 5 test -s "$state" || gui_die "Tessolan-testhooks.exe wrote no state file"
check "the status reads idle before the game starts" "$(state_value "$state" status)" = "Idle..."
check "the block size reads ... before the game starts" "$(state_value "$state" blocksize)" = "..."
check "the play timer is off before the game starts" "$(state_value "$state" playtimer)" = off

# A fast gravity keeps pieces landing, and being logged, while the switch is off; pieces dealt
# from a bag of seven keep the stack low, so that those left alone do not end the game.
start_program game vorlax-standin.exe --gravity 50 --seed 7 --bag --log game.log
find_window game_window "$game" "Vorlax 2000 stand-in"
shown=$(now_ms)
# The search runs once a second; the wait is generous so a loaded machine does not fail it.
wait_for_state "$state" status "Vorlax found!" 10 || true
echo "measured: the status read found $(($(now_ms) - shown)) ms after the game's window showed"
check "the status reads found once the game runs" "$(state_value "$state" status)" = "Vorlax found!"
check "the block size reads the stand-in's cell width" "$(state_value "$state" blocksize)" = 15
check "the play timer runs once the game is found" "$(state_value "$state" playtimer)" = on

played_with_keys_after() {
    [ "$(played_after "$game_log" "$1")" -gt 0 ]
}

at_least_logged() {
    [ "$(pieces_logged "$game_log")" -ge "$1" ]
}

poll_until 10 played_with_keys_after 0 || gui_die "Tessolan sent no keys to the game"

# switch_colour_share red|green: the share of the colour on the switch in the last picture.
switch_colour_share() {
    local x y
    read -r x y < <(window_position "$main")
    colour_share "$GUI_WORK/switch.png" $((x + 63)) $((y + 64)) 53 22 "$1"
}

# switch_shows COLOUR OTHER: the switch shows the colour and none of the other.
switch_shows() {
    [ "$(switch_colour_share "$1")" -gt 0 ] && [ "$(switch_colour_share "$2")" -eq 0 ]
}

# Tessolan plays some thirty pieces a second and may lose a game within a minute, sooner than
# a loaded machine gets through the checks: each spell with the helper off watches a fresh
# game, started once the switch is off, whose pieces left alone land about once a second.
games=1
fresh_game() {
    close_window "$game_window"
    wait_for_exit "$game" 10 || gui_die "game $games did not close"
    games=$((games + 1))
    game_log=$GUI_WORK/game-$games.log
    start_program game vorlax-standin.exe --gravity 50 --seed $((6 + games)) --bag --log "game-$games.log"
    find_window game_window "$game" "Vorlax 2000 stand-in"
}

for expected in off on off; do
    click_at "$main" 90 75
    pointer_park
    wait_for_state "$state" helper "$expected" || true
    mark=$(pieces_logged "$game_log")
    check "a click on the switch turns the helper $expected" "$(state_value "$state" helper)" = "$expected"
    check "the status stays found with the helper $expected" "$(state_value "$state" status)" = "Vorlax found!"
    check "the play timer keeps running with the helper $expected" "$(state_value "$state" playtimer)" = on
    if [ "$expected" = off ]; then
        shot_until 5 "$GUI_WORK/switch.png" switch_shows red green || true
        check "the switch shows red with the helper off" "$(switch_colour_share red)" -gt 0
        check "the switch shows no green with the helper off" "$(switch_colour_share green)" -eq 0
        fresh_game
        poll_until 20 at_least_logged 2 || true
        check "pieces keep landing with the helper off" "$(pieces_logged "$game_log")" -ge 2
        check "no key reaches the game with the helper off" "$(played_after "$game_log" 0)" -eq 0
    else
        shot_until 5 "$GUI_WORK/switch.png" switch_shows green red || true
        check "the switch shows green with the helper on" "$(switch_colour_share green)" -gt 0
        check "the switch shows no red with the helper on" "$(switch_colour_share red)" -eq 0
        poll_until 20 played_with_keys_after "$mark" || true
        check "keys reach the game again with the helper on" "$(played_after "$game_log" "$mark")" -gt 0
        # Written after each search tick, once a second.
        sleep 1.1
        check "the game's board was read in one transfer a look" "$(state_value "$state" looks-transfer)" -gt 0
        check "...and never pixel by pixel" "$(state_value "$state" looks-pixel)" -eq 0
    fi
done

gui_end
