#!/usr/bin/env bash
# The desktop window end to end, under a virtual X server started here (CI has none):
# without a display the program refuses in one line; with one it opens its window at the
# size that fits the screen, draws, maps clicks through the letterbox to stage pixels for
# several window shapes (clicks on the bars press nothing), raises activation and
# deactivation once per change of focus and visibility, says how it plays sound, and ends
# with status 0 when the window is closed the way a window manager closes it.
# usage: desktop_smoke.sh PROGRAM
set -uo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/xvfb_session.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits up to $1 seconds for the command after it to succeed, running it again each poll
# (so it must be a command or function that looks again, not an expanded value).
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

# --- No display: one line naming the headless way, status 2.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" >"$work/out" 2>"$work/err"
rc=$?
[ $rc -eq 2 ] || fail "without a display: expected status 2, got $rc"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "without a display: expected one line, got: $(cat "$work/err")"
grep -q "no display" "$work/err" || fail "without a display: the line does not say so: $(cat "$work/err")"
grep -qF -- "--headless --script FILE" "$work/err" || fail "without a display: no headless hint: $(cat "$work/err")"
[ -s "$work/out" ] && fail "without a display: unexpected standard output: $(cat "$work/out")"

# --- A virtual screen.
start_xvfb

"$program" --log --data-dir "$work/data" >"$work/app.out" 2>"$work/app.log" &
app_pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Periodic Table$' | head -1)"
[ -n "$window" ] || { echo "FAIL: no window titled 'Periodic Table'"; cat "$work/app.log"; exit 1; }
wait_for 20 grep -q "first frame presented" "$work/app.log" || fail "no frame was presented"
# Sound plays through SDL's audio output, or, with no audio output (as under CI), is timed unheard.
wait_for 20 grep -qE "^sound: (playing through SDL audio|no audio output)" "$work/app.log" ||
  fail "no line about the sound output: $(grep '^sound' "$work/app.log")"

geometry() { xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}'; }
# The 2048x1536 stage, scaled down to fit 1280x1024 less the room for decorations.
[ "$(geometry)" = "1232x924" ] || fail "opening size: expected 1232x924, got $(geometry)"

# A click at a window point and the stage point it must press at, within a pixel ("-": on a
# bar, nothing may be pressed; the count at the end checks that, as clicks are taken in order).
presses() { grep -c "desktop: press at" "$work/app.log"; }
more_presses_than() { [ "$(presses)" -gt "$1" ]; }
click() {  # window-x window-y expected
  local before; before=$(presses)
  xdotool mousemove --window "$window" "$1" "$2" click 1
  [ "$3" = "-" ] && return
  if ! wait_for 20 more_presses_than "$before"; then fail "click at $1,$2: no press"; return; fi
  local got; got=$(grep "desktop: press at" "$work/app.log" | sed -n "$((before + 1))p" | sed 's/.* at //')
  local gx=${got%,*} gy=${got#*,} ex=${3%,*} ey=${3#*,}
  if [ $((gx - ex)) -gt 1 ] || [ $((ex - gx)) -gt 1 ] || [ $((gy - ey)) -gt 1 ] || [ $((ey - gy)) -gt 1 ]; then
    fail "click at $1,$2 in a $(geometry) window: expected press at $3, got $got"
  fi
}
has_size() { [ "$(geometry)" = "$1" ]; }
resize() {
  xdotool windowsize "$window" "$1" "$2"
  wait_for 20 has_size "$1x$2" || fail "window did not take the size $1x$2"
}

# The opening window has the stage's shape: no bars.
click 616 462 1024,768
click 0 0 0,0
click 1231 923 2046,1534
# Wide: the picture is 600x450 at x 300..900, bars left and right.
resize 1200 450
click 100 225 -
click 450 225 512,768
click 899 449 2045,1533
click 1000 10 -
# Tall: the picture is 400x300 at y 300..600, bars above and below.
resize 400 900
click 200 100 -
click 200 450 1024,768
click 100 375 512,384
click 200 800 -
click 300 525 1536,1152

[ "$(presses)" -eq 8 ] || fail "expected 8 presses (none on the bars), got $(presses)"
[ "$(grep -c "desktop: release at" "$work/app.log")" -eq 8 ] || fail "expected 8 releases"

# --- Activation: raised once per change of the window's state, whatever events make it up
# (hiding the window, as minimising does under X, also takes its focus: one deactivation).
count() { grep -c "desktop: $1\$" "$work/app.log"; }
counts_are() { [ "$(count activate)" -eq "$1" ] && [ "$(count deactivate)" -eq "$2" ]; }
expect_counts() {  # what-happened activations deactivations
  wait_for 20 counts_are "$2" "$3" ||
    fail "$1: expected $2 activations and $3 deactivations, got $(count activate) and $(count deactivate)"
}
xdotool windowfocus "$window"
expect_counts "focused at start" 0 0
xdotool windowunmap "$window"
expect_counts "hidden" 0 1
xdotool windowmap "$window"
wait_for 10 xdotool search --onlyvisible --name '^Periodic Table$' >/dev/null
xdotool windowfocus "$window"
expect_counts "shown and focused again" 1 1
xdotool mousemove 1270 1000  # over the root window, to learn its id
eval "$(xdotool getmouselocation --shell)"
xdotool windowfocus "$WINDOW"
expect_counts "focus given to another window" 1 2
xdotool windowfocus "$window"
expect_counts "focus back" 2 2

# --- Closing the window as a window manager does (WM_DELETE_WINDOW) ends the program, 0.
python3 "$here/x11_close_window.py" "$window" || fail "could not send the close request"
if wait_for 20 bash -c "! kill -0 $app_pid 2>/dev/null"; then
  wait "$app_pid"; rc=$?; app_pid=""
  [ $rc -eq 0 ] || fail "closing the window: expected status 0, got $rc"
else
  fail "the program did not end when its window was closed"
fi
grep -q "X Error" "$work/app.log" && fail "X errors: $(grep -A3 'X Error' "$work/app.log")"

if [ $failures -ne 0 ]; then
  echo "--- program log"; cat "$work/app.log"
  echo "$failures failed"
  exit 1
fi
echo "desktop window: all checks passed"
