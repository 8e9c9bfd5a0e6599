#!/usr/bin/env bash
# The tour of scripts/screenshots, run on its virtual display: starts the program, uses it
# as a user would with the mouse and the keyboard, and writes a screenshot of the main window
# after each step. Arguments: the program, the folder for the PNG files.
set -euo pipefail
program=$1
out=$2

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quorvex ')
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH and HEIGHT of the window
# The client area lies below the menu bar; it is 540 pixels high as designed.
top=$((Y + HEIGHT - 540))

# A press at (x, y) pixels of the client area.
press() {
    xdotool mousemove "$((X + $1))" "$((top + $2))" click 1
    sleep 0.4
}
# The centre of a control whose left, top, width and height are given in twips.
press_control() {
    press "$((($1 + $3 / 2) / 15))" "$((($2 + $4 / 2) / 15))"
}
# The entry of that index in a list whose left and top are given in pixels.
press_entry() {
    press "$(($1 + 20))" "$(($2 + 2 + $3 * $4 + $4 / 2))"
}
keys() {
    xdotool key --delay 80 "$@"
    sleep 0.6
}
# The window at X, Y of WIDTH by HEIGHT, with a thin border: the virtual display has no
# window manager to draw frames.
shot() {
    sleep 1
    import -window root png:- |
        convert png:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -bordercolor '#8c8c8c' -border 1 "$out/$1.png"
    echo "wrote $out/$1.png"
}

# Buttons are placed by their design in twips; list entries by pixels: the name lists start
# 37 pixels down with entries 12 pixels high, the statement palette at the top with entries 9
# pixels high.
names_top=37
entry_height=12
palette_entry_height=9
data_sources=8 tables=120 fields=380 commands=536

press_entry "$data_sources" "$names_top" 0 "$entry_height" # QuorvexDemo
press_control 120 120 975 315                              # Get Tables
press_entry "$tables" "$names_top" 2 "$entry_height"       # Orders
press_control 3840 120 1035 315                            # List Records
shot list-records

press_entry "$tables" "$names_top" 0 "$entry_height"   # Customers
press_control 1800 120 915 315                         # Get Fields
press_control 4320 3000 615 315                        # Clear: an empty SQL text to compose in
press_entry "$commands" 0 1 "$palette_entry_height"    # SELECT
press_entry "$fields" "$names_top" 1 "$entry_height"   # CompanyName
press_entry "$fields" "$names_top" 3 "$entry_height"   # City
press_entry "$fields" "$names_top" 4 "$entry_height"   # Country
press_entry "$commands" 0 5 "$palette_entry_height"    # FROM
press_entry "$tables" "$names_top" 0 "$entry_height"   # Customers
press_entry "$commands" 0 8 "$palette_entry_height"    # ORDER BY
press_entry "$fields" "$names_top" 4 "$entry_height"   # Country
xdotool windowfocus --sync "$window"
keys ctrl+e
shot composed-query

press_entry "$tables" "$names_top" 2 "$entry_height" # Orders
press_control 1800 120 915 315                       # Get Fields
press_entry "$fields" "$names_top" 0 "$entry_height" # OrderID
xdotool windowfocus --sync "$window"
keys alt+v Return # VB > Select
shot vb-select

# Two saved query sets, then the window that lists them. The File menu is opened with the
# mouse: Alt+F is also the access key of Get Fields. With no window manager on the display,
# the window that opens gets the keyboard from xdotool.
from_file_menu() {
    xdotool mousemove "$((X + 18))" "$((Y + (top - Y) / 2))" click 1
    sleep 0.6
    keys "$1"
    timeout 30 xdotool search --sync --onlyvisible --name "^$2\$" windowfocus --sync
    sleep 0.5
}
for description in "Orders of the demo shop" "Customers by country"; do
    from_file_menu s "Save Queries"
    xdotool type --delay 40 "$description"
    keys Return
done
from_file_menu l "Load Queries"
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Load Queries$')")"
shot load-queries
keys Escape
