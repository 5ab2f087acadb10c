#!/usr/bin/env bash
# On a desktop of two monitors, the game's board read in one transfer is the board read pixel
# by pixel, and its measurement the same, on either monitor and shown every other way the
# e2e comparison tries (tessolan-e2e compare).
# Usage: looks_two_monitors.sh BIN_DIR
# shellcheck source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"
two_monitors_begin

compared=$(cd "$GUI_WORK" && wine "$GUI_BIN/tessolan-e2e.exe" compare 2>&1 | tr -d "\r") || true
sed 's/^/  /' <<<"$compared"
check "the game was compared on the second monitor" \
    -n "$(grep '^compare: on the second monitor, measured so: .* (a board)$' <<<"$compared" || true)"
check "the two ways agree however the game is shown" -n "$(grep '^compare: 0 disagreements$' <<<"$compared" || true)"

gui_end
