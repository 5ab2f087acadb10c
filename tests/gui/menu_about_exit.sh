#!/usr/bin/env bash
# The right-click menu opens at the pointer; "&About..." shows the About box, whose Help
# page differs from its Credits page; OK hides it, and it opens again on the page last shown,
# where it was; "E&xit" ends the program with exit code 0.
# Usage: menu_about_exit.sh BIN_DIR
# Process and window ids are stored by lib.sh's functions into the variables named to them.
# shellcheck disable=SC2154 source-path=SCRIPTDIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
gui_begin "$1"

start_program tessolan Tessolan.exe
find_window main "$tessolan" Tessolan

# open_menu: right-clicks the window's background and stores the menu's window in `menu`
# and its place and size in `menu_x menu_y menu_width menu_height`.
open_menu() {
    local before point
    before=$(visible_windows "$tessolan")
    point=$(to_screen "$main" 120 140)
    click_at "$main" 120 140 3
    poll_until 5 new_window_since "$before" || gui_die "no menu appeared after a right click"
    read -r menu_x menu_y menu_width menu_height < <(window_geometry "$menu")
    check "the menu opens at the pointer" "$menu_x $menu_y" = "$point"
}

new_window_since() {
    menu=$(comm -13 <(echo "$1") <(visible_windows "$tessolan") | head -n 1)
    [ -n "$menu" ]
}

# choose KEY: picks a menu item by its access letter; keys go to the window under the pointer.
choose() {
    xdotool key "$1"
    pointer_park
}

# menu_area_changed PICTURE: how many pixels of the menu's place differ from the picture
# taken before it opened.
menu_area_changed() {
    crop "$1" "$menu_x" "$menu_y" "$menu_width" "$menu_height" "$GUI_WORK/menu-area.png"
    differing_pixels "$GUI_WORK/without-menu-area.png" "$GUI_WORK/menu-area.png"
}

menu_drawn() {
    [ "$(menu_area_changed "$1")" -gt $((menu_width * menu_height / 2)) ]
}

screenshot "$GUI_WORK/without-menu.png"
open_menu
crop "$GUI_WORK/without-menu.png" "$menu_x" "$menu_y" "$menu_width" "$menu_height" "$GUI_WORK/without-menu-area.png"
shot_until 5 "$GUI_WORK/with-menu.png" menu_drawn "$GUI_WORK/with-menu.png" || true
check "the menu is drawn over most of its place" "$(menu_area_changed "$GUI_WORK/with-menu.png")" \
    -gt $((menu_width * menu_height / 2))
choose a
find_window about "$tessolan" "About Tessolan"
check "choosing About closes the menu" -z "$(visible_windows "$tessolan" | grep -x "$menu" || true)"

# Without a window manager the About box's X window is its client area; with one drawing
# a frame, the frame is as wide on the left, right and bottom, and the title bar is on top.
about_client() {
    local x y width height border
    read -r x y width height < <(window_geometry "$about")
    border=$(((width - 243) / 2))
    echo "$((x + border)) $((y + height - 239 - border))"
}
read -r client_x client_y < <(about_client)

# about_picture NAME: the About box's client area once it has stopped changing, cut into
# the regions that are compared.
about_picture() {
    local client=$GUI_WORK/$1-client.png previous=$GUI_WORK/previous-client.png
    about_client_picture "$client"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        mv "$client" "$previous"
        sleep 0.1
        about_client_picture "$client"
        [ "$(differing_pixels "$previous" "$client")" != 0 ] || break
    done
    crop "$client" 4 4 237 22 "$GUI_WORK/$1-tabs.png"
    crop "$client" 4 26 237 171 "$GUI_WORK/$1-page.png"
    crop "$client" 84 208 75 25 "$GUI_WORK/$1-button.png"
}

about_client_picture() {
    screenshot "$GUI_WORK/screen.png"
    crop "$GUI_WORK/screen.png" "$client_x" "$client_y" 243 239 "$1"
}

# about_key KEY: a key for the About box; keys go to the window under the pointer.
about_key() {
    xdotool mousemove $((client_x + 235)) $((client_y + 235)) key "$1"
    pointer_park
}

about_picture credits
xdotool mousemove $((client_x + 85)) $((client_y + 14)) click 1
# The box gives the focus back to the control that had it when it was closed, and OK
# will have it: so it has it here too, for pictures that can be compared.
about_key Tab
about_picture help
check "the Help page looks different from the Credits page" \
    "$(differing_pixels "$GUI_WORK/credits-page.png" "$GUI_WORK/help-page.png")" -gt 0
check "the Help tab is shown selected" \
    "$(differing_pixels "$GUI_WORK/credits-tabs.png" "$GUI_WORK/help-tabs.png")" -gt 0

about_geometry=$(window_geometry "$about")
xdotool mousemove $((client_x + 121)) $((client_y + 220)) click 1
pointer_park
poll_until 5 window_hidden "$tessolan" "About Tessolan" || true
check "OK hides the About box" -n "$(window_hidden "$tessolan" "About Tessolan" && echo hidden)"

open_menu
choose a
find_window about "$tessolan" "About Tessolan"
check "the About box opens again where it was" "$(window_geometry "$about")" = "$about_geometry"
read -r client_x client_y < <(about_client)
about_picture again
for region in tabs page button; do
    check "the About box opens again on the Help page ($region)" \
        "$(differing_pixels "$GUI_WORK/help-$region.png" "$GUI_WORK/again-$region.png")" -eq 0
done
xdotool mousemove $((client_x + 121)) $((client_y + 220)) click 1
pointer_park
poll_until 5 window_hidden "$tessolan" "About Tessolan" || gui_die "the About box did not close"

open_menu
choose x
# A Wine program that destroys its window takes about 2 s to end.
wait_for_exit "$tessolan" 10 || true
check "Exit ends the program" -n "$(process_gone "$tessolan" && echo gone)"
status=0
process_gone "$tessolan" && { wait "$tessolan" || status=$?; }
check "the program ends with exit code 0" "$status" -eq 0

gui_end
