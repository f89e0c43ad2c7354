#!/usr/bin/env bash
# Remakes the README's screenshots (docs/images/*.png) from demo folders it generates, so that
# they show the program as it is and no folder of the machine they were taken on:
#   search.png   a search of C:\Projects\Garden for web pages and style sheets
#   replace.png  "colour" replaced by "color" in the letters and notes under C:\Data
#   browse.png   the folder browser opened at C:\Projects\Garden\
#   about.png    the About box over the dialog as it starts
# It builds the x86_64 program and works it with the keyboard on a virtual display, in a Wine
# prefix of its own (build/screenshot-prefix) that holds the demo folders on its drive C.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
"$TARVELO_ROOT/scripts/install-deps.sh" || exit 1
"$TARVELO_ROOT/scripts/build.sh" --target Tarvelo win64 || exit 1

exe="$TARVELO_BUILD/win64/app/Tarvelo.exe"
images="$TARVELO_ROOT/docs/images"
title="Search and Replace Utility"
export WINEPREFIX="$TARVELO_BUILD/screenshot-prefix"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-screenshots.XXXXXX") || exit 1
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  stop_wine_prefix
  stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT

# Makes the folder afresh with each file named, every file holding the same line of text.
make_demo_folder() {
  local folder=$1 text=$2 file
  shift 2
  rm -rf "$folder"
  for file in "$@"; do
    mkdir -p "$folder/$(dirname "$file")"
    printf '%s\r\n' "$text" >"$folder/$file"
  done
}

start_xvfb || exit 1
start_wine_prefix || exit 1
set_wine_frames own
drive_c="$WINEPREFIX/drive_c"
# Wine draws dialogs in the fonts Windows uses (MS Sans Serif, Tahoma, Marlett for the caption
# buttons) only when they lie in the prefix's own Fonts folder: it does not look in the folder
# where Debian's fonts-wine puts them. Without them labels are cut short and the caption
# buttons read "0 1 r".
cp -u /usr/share/wine/fonts/* "$drive_c/windows/Fonts/" || exit 1
make_demo_folder "$drive_c/Projects/Garden" "A garden of vegetables and herbs." \
  index.html about.html contact.html css/site.css css/print.css images/logo.png \
  blog/2025/spring-planting.html blog/2025/summer-harvest.html blog/2026/winter-beds.html \
  blog/drafts/notes.txt
make_demo_folder "$drive_c/Data" "The colour of the door is green; the colour of the gate is blue." \
  letters/to-ann.txt letters/to-sam.txt notes/2026/list.txt notes/scheme.md photos/door.jpg

# Waits for a visible window of that title and prints its id. Wine maps and unmaps windows
# of the same title while a program starts: the window counts once it stays for half a second.
wait_for_window() {
  local window seen=
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    if [ -n "$window" ] && [ "$window" = "$seen" ]; then
      echo "$window"
      return 0
    fi
    seen=$window
    sleep 0.5
  done
  echo "no window \"$1\" appeared" >&2
  return 1
}

# Saves the smallest rectangle holding every window given, as the screen shows it.
capture() {
  local image=$1 window left=100000 top=100000 right=0 bottom=0
  shift
  sleep 1
  for window in "$@"; do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    ((X < left)) && left=$X
    ((Y < top)) && top=$Y
    ((X + WIDTH > right)) && right=$((X + WIDTH))
    ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
  done
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$image" &&
    echo "saved $image"
}

# Types the text into the focused box over whatever it holds.
type_over() {
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 "$1"
}

# Starts the program; $dialog is its dialog's window id.
start_program() {
  (cd "$scratch" && exec "$WINELOADER" "$exe" >/dev/null 2>&1) &
  program=$!
  dialog=$(wait_for_window "$title")
}

# Closes whatever window is in front with Escape until the program has ended, as a user would.
close_program() {
  for _ in $(seq 1 50); do
    kill -0 "$program" 2>/dev/null || break
    xdotool key Escape
    sleep 0.2
  done
  kill "$program" 2>/dev/null
  wait "$program" 2>/dev/null
  program=
}

# The dialog starts with the focus on no control: the first Tab gives it to Directory.
focus_directory() {
  xdotool windowfocus --sync "$1"
  xdotool key Tab
}

# Types the directory, the masks and the two strings into a fresh dialog, going forward through
# the tab order ("Include subdirectories" lies between the masks and the strings).
fill_in() {
  local dialog=$1 directory=$2 masks=$3 find=${4:-} replace=${5:-}
  focus_directory "$dialog"
  type_over "$directory"
  xdotool key Tab
  type_over "$masks"
  [ -n "$find" ] || return 0
  xdotool key Tab Tab
  type_over "$find"
  xdotool key Tab
  type_over "$replace"
}

# Each picture starts from a fresh dialog. The About item is the last of the system menu.
start_program || exit 1
xdotool windowfocus --sync "$dialog"
xdotool key alt+space
sleep 0.5
xdotool key Up Return
capture "$images/about.png" "$dialog" "$(wait_for_window "About Tarvelo")"
close_program

start_program || exit 1
fill_in "$dialog" 'C:\Projects\Garden' '*.html; *.css'
xdotool key alt+a
capture "$images/search.png" "$dialog"
close_program

# "..." comes before Directory in the tab order. The browser opens its tree down to the folder
# a moment after it shows, and only from the second browse of a folder made since the last
# browse: the first one is closed unseen.
start_program || exit 1
focus_directory "$dialog"
type_over 'C:\Projects\Garden'
xdotool key shift+Tab
for shot in unseen "$images/browse.png"; do
  xdotool key space
  browser=$(wait_for_window "Select Directory") || exit 1
  sleep 2
  [ "$shot" = unseen ] || capture "$shot" "$dialog" "$browser"
  xdotool key Escape
done
close_program

start_program || exit 1
fill_in "$dialog" 'C:\Data' '*.txt; *.md' colour color
xdotool key alt+a
sleep 1
xdotool key alt+r
capture "$images/replace.png" "$dialog"
close_program
grep -q color "$drive_c/Data/letters/to-ann.txt" || { echo "the replace pass did not run" >&2; exit 1; }
