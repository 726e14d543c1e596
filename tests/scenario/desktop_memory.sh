#!/usr/bin/env bash
# Measures the desktop program's resident memory through real use, under its own Xvfb: it
# waits for the launch slide to end, reads the peak so far, then plays a user with the mouse
# (the first-run instructions closed, Settings opened and three colourings chosen in turn,
# tiles tapped, About, the share window and the instructions opened and closed) and reads
# the peak (VmHWM) and the present resident size (VmRSS) of /proc/PID/status again.
# usage: desktop_memory.sh PROGRAM [DEVICE] [RUNS]   (DEVICE tablet-ios-2x or phone-ios-2x)
# PT_CPUS=LIST runs the program on those processors only (taskset).
set -uo pipefail
program="$1"; device="${2:-tablet-ios-2x}"; runs="${3:-1}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/xvfb_session.sh"
# A screen larger than the tablet's stage: the window shows the stage at its own size.
start_xvfb 2560x1600x24
pin=()
[ -n "${PT_CPUS:-}" ] && pin=(taskset -c "$PT_CPUS")

# Stage points of the controls (the centres the headless dump gives) and of a few tiles.
case "$device" in
  tablet-ios-2x)
    stage_w=2048 stage_h=1536
    settings="1986 126" instructions="1874 126" about="1763 126"
    instructions_ok="791 1019" settings_ok="863 1138" about_ok="1024 1052" about_share="1024 958"
    share_ok="1024 961" melting="356 722" radius="636 615" classification="356 615"
    tiles=("212 584" "1525 685" "919 887" "1222 1089" "1929 584") ;;
  phone-ios-2x)
    stage_w=960 stage_h=640
    settings="915 595" instructions="915 537" about="915 478"
    instructions_ok="348 459" settings_ok="480 520" about_ok="480 498" about_share="480 442"
    share_ok="480 450" melting="104 324" radius="324 261" classification="104 261"
    tiles=("109 138" "720 189" "438 291" "579 393" "908 138") ;;
  *) echo "unknown device $device (tablet-ios-2x or phone-ios-2x)"; exit 2 ;;
esac

# Clicks the stage point X Y in the window, which shows the stage letterboxed in its size.
click() {
  read -r _ _ win_w win_h < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ {printf "%s ", $2}')
  read -r x y < <(awk -v x="$1" -v y="$2" -v ww="$win_w" -v wh="$win_h" -v sw="$stage_w" \
    -v sh="$stage_h" 'BEGIN { s = ww / sw < wh / sh ? ww / sw : wh / sh;
      printf "%d %d\n", (ww - sw * s) / 2 + x * s, (wh - sh * s) / 2 + y * s }')
  xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep "${3:-0.9}"  # a window pops in or shrinks away in 0.4 s; the slide and flips alike
}
status_kb() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$app_pid/status"; }
colouring() {
  click $settings
  click $1 0.3
  click $settings_ok 1.5  # applied after a short wait, then the table is drawn again
}

for i in $(seq "$runs"); do
  rm -f "$work/log"
  "${pin[@]}" "$program" --log --device "$device" --data-dir "$work/data" 2>"$work/log" &
  app_pid=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Periodic Table$' | head -1)"
  [ -n "$window" ] || { echo "FAIL: no window"; cat "$work/log"; exit 1; }
  for _ in $(seq 400); do grep -q "launch slide begun" "$work/log" && break; sleep 0.025; done
  sleep 1.5
  start_hwm=$(status_kb VmHWM)
  click $instructions_ok
  colouring "$melting"
  for t in "${tiles[@]:0:3}"; do click $t 0.6; done
  click $about
  click $about_share 1.5  # the share window opens once About has shrunk away
  click $share_ok
  click $instructions
  click $instructions_ok
  colouring "$radius"
  for t in "${tiles[@]:3}"; do click $t 0.6; done
  click $about
  click $about_ok
  colouring "$classification"
  use_hwm=$(status_kb VmHWM) use_rss=$(status_kb VmRSS)
  python3 "$here/x11_close_window.py" "$window"
  wait "$app_pid"; rc=$?; app_pid=""
  [ $rc -eq 0 ] || { echo "FAIL: status $rc"; tail -5 "$work/log"; exit 1; }
  echo "run $i ($device): VmHWM through start-up ${start_hwm} kB; after use VmHWM ${use_hwm} kB, VmRSS ${use_rss} kB"
done
