# Sourced by the desktop scripts: a work folder, a cleanup that stops the program and the
# virtual X server on exit, and start_xvfb, which starts one on a free display number
# (Xvfb picks it and tells us) and exports DISPLAY; `start_xvfb WxHxD` sets the screen
# (1280x1024x24 by default).
work="$(mktemp -d)"
xvfb_pid="" app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do grep -q . "$work/display" && break; sleep 0.05; done
  grep -q . "$work/display" || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
}
