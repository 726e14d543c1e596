#!/usr/bin/env bash
# The frame-rate and memory overlay in the desktop window, under a virtual X server started
# here: the same still screen is captured without and with --stats, and the two pictures
# must differ, and only in the window's top-left corner, where the overlay sits.
# usage: desktop_stats.sh PROGRAM
set -uo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/xvfb_session.sh"

start_xvfb

# Runs the program with the given options until its first view stands still, captures the
# window into $work/$1.png and closes it the way a window manager does.
capture() {
  local name="$1"; shift
  "$program" --log --device phone-ios-2x --data-dir "$work/data" "$@" >/dev/null 2>"$work/$name.log" &
  app_pid=$!
  local window
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Periodic Table$' | head -1)"
  [ -n "$window" ] || { echo "FAIL: $name: no window"; cat "$work/$name.log"; exit 1; }
  for _ in $(seq 400); do grep -q "first frame presented" "$work/$name.log" && break; sleep 0.05; done
  sleep 2  # the launch view's slide ends within a second
  python3 "$here/x11_capture.py" shot "$window" "$work/$name.png" || exit 1
  python3 "$here/x11_close_window.py" "$window"
  wait "$app_pid"; local rc=$?; app_pid=""
  [ $rc -eq 0 ] || { echo "FAIL: $name: status $rc on closing"; cat "$work/$name.log"; exit 1; }
}
capture plain
capture stats --stats

read -r width height < <(python3 -c "import struct,sys; print(*struct.unpack('>II', open(sys.argv[1],'rb').read()[16:24]))" "$work/plain.png")
box="$(python3 "$here/x11_capture.py" diff "$work/plain.png" "$work/stats.png")" || exit 1
[ "$box" != "none" ] || { echo "FAIL: with --stats the window looks the same"; exit 1; }
read -r x0 y0 x1 y1 <<<"$box"
if [ "$x0" -gt 40 ] || [ "$y0" -gt 40 ] || [ "$x1" -ge $((width / 3)) ] || [ "$y1" -ge $((height / 3)) ]; then
  echo "FAIL: the pictures differ in $box of a ${width}x${height} window, not only in its top-left corner"
  exit 1
fi
echo "desktop overlay: differs in $box of ${width}x${height}; all checks passed"
