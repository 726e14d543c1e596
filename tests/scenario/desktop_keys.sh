#!/usr/bin/env bash
# The desktop window's own keys, under a virtual X server started here: Ctrl+Q and Ctrl+W
# each end the program with status 0.
# usage: desktop_keys.sh PROGRAM
set -uo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/xvfb_session.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_xvfb
for keys in ctrl+q ctrl+w; do
  "$program" --log --data-dir "$work/data-$keys" >"$work/app.out" 2>"$work/app.log" &
  app_pid=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Periodic Table$' | head -1)"
  if [ -z "$window" ]; then fail "$keys: no window"; cat "$work/app.log"; continue; fi
  for _ in $(seq 400); do grep -q "first frame presented" "$work/app.log" && break; sleep 0.05; done
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --window "$window" "$keys"
  for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$app_pid" 2>/dev/null; then
    fail "$keys did not end the program"
    kill "$app_pid"
  fi
  wait "$app_pid"; rc=$?; app_pid=""
  [ $rc -eq 0 ] || fail "$keys: expected status 0, got $rc"
done
[ $failures -eq 0 ] && echo "desktop keys: passed"
exit $((failures > 0))
