#!/usr/bin/env bash
# Remakes the README's screenshots from the real program: starts it under Xvfb on a copy of the
# example survey, picks line 10N, opens Review Data and photographs the pseudosection review
# (docs/review-pseudosection.png), then "View by Curve" and photographs the first curve page
# (docs/review-curve.png). Needs xvfb, xdotool and imagemagick.
#
#   tools/screenshots.sh [PROGRAM]
#
# PROGRAM defaults to the release build (scripts/build.sh release); DISPLAY_NUM (default 99) picks
# the X display. The clicks are offsets inside the program's windows, which Xvfb shows at fixed
# places on its 1280x800 screen with the DejaVu fonts that scripts/install-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
program=$(realpath "${1:-build/release/src/shell/kestrel}")
display=":${DISPLAY_NUM:-99}"
work=$(mktemp -d)
xvfb_pid=
program_pid=

finish() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# The id of the first window whose title matches, waiting up to 20 seconds for it.
window() {
  local id
  for _ in $(seq 100); do
    id=$(DISPLAY=$display xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.2
  done
  echo "screenshots: no window titled \"$1\" appeared" >&2
  exit 1
}

# Clicks at offset (x, y) inside the first window whose title matches.
click_in() {
  local id x y
  id=$(window "$1")
  eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$id")"
  x=$((X + $2))
  y=$((Y + $3))
  DISPLAY=$display xdotool mousemove "$x" "$y" click 1
}

shot() {
  sleep 2  # the window draws after it appears
  import -window root -display "$display" "$root/docs/$1"
  echo "wrote docs/$1"
}

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.2
done

cp examples/example.avg examples/example.mde examples/example.stn "$work/"
(cd "$work" && DISPLAY=$display exec "$program" example.avg >/dev/null 2>&1) &
program_pid=$!

click_in '^Select Survey Line$' 108 214   # Continue, with the first line (10N) chosen
sleep 2
click_in 'review of data from' 189 8      # the main menu's "Review Data"
window '^Review Data Pseudosections$' >/dev/null
shot review-pseudosection.png
click_in '^Review Data Pseudosections$' 52 93   # "View by Curve"
window '^Review Data Curves$' >/dev/null
shot review-curve.png
