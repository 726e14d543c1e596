#!/usr/bin/env bash
# Measures the desktop program under Xvfb: the time from launch to its first presented frame
# (median of RUNS, from the program's own time-stamped log line) and its peak resident memory
# (GNU time's maximum resident set size) over a run that ends by closing the window.
# usage: desktop_startup.sh PROGRAM [RUNS] [extra program options...]
set -uo pipefail
program="$1"; runs="${2:-5}"; shift; [ $# -gt 0 ] && shift
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/xvfb_session.sh"
start_xvfb

times=() rss=()
for i in $(seq "$runs"); do
  rm -f "$work/log" "$work/time"
  start=$(date +%s%3N)
  /usr/bin/time -v -o "$work/time" "$program" --log --data-dir "$work/data" "$@" 2>"$work/log" &
  app_pid=$!
  for _ in $(seq 400); do grep -q "first frame presented" "$work/log" 2>/dev/null && break; sleep 0.025; done
  at=$(sed -n 's/.*first frame presented at \([0-9]*\) ms.*/\1/p' "$work/log")
  window="$(timeout 10 xdotool search --sync --onlyvisible --name '^Periodic Table$' | head -1)"
  sleep 1  # let the demo's tween and turn run a while, so the peak covers steady drawing
  python3 "$here/x11_close_window.py" "$window"
  wait "$app_pid"; app_pid=""
  times+=($((at - start)))
  rss+=($(awk -F': ' '/Maximum resident/ {print $2}' "$work/time"))
  echo "run $i: first frame after ${times[-1]} ms, peak RSS ${rss[-1]} kB"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median first frame: $(median "${times[@]}") ms; median peak RSS: $(median "${rss[@]}") kB"
