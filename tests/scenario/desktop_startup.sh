#!/usr/bin/env bash
# Measures the desktop program under Xvfb: the time from launch to its first presented frame
# and to the launch slide's start (medians of RUNS, from the program's own time-stamped log
# lines, less the time taken just before starting it) and its peak resident memory (GNU
# time's maximum resident set size) over a run that ends by closing the window.
# usage: desktop_startup.sh PROGRAM [RUNS] [extra program options...]
# PT_CPUS=LIST runs the program on those processors only (taskset), for steadier figures.
set -uo pipefail
program="$1"; runs="${2:-5}"; shift; [ $# -gt 0 ] && shift
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/xvfb_session.sh"
start_xvfb
pin=()
[ -n "${PT_CPUS:-}" ] && pin=(taskset -c "$PT_CPUS")

# The log line's time less the start, for lines "... at N ms since 1970".
since_start() { sed -n "s/.*$1 at \([0-9]*\) ms since 1970.*/\1/p" "$work/log" | head -1; }
frames=() slides=() rss=()
for i in $(seq "$runs"); do
  rm -f "$work/log" "$work/time"
  start=$(date +%s%3N)
  "${pin[@]}" /usr/bin/time -v -o "$work/time" "$program" --log --data-dir "$work/data" "$@" 2>"$work/log" &
  app_pid=$!
  for _ in $(seq 400); do grep -q "launch slide begun" "$work/log" 2>/dev/null && break; sleep 0.025; done
  frame=$(since_start "first frame presented") slide=$(since_start "launch slide begun")
  window="$(timeout 10 xdotool search --sync --onlyvisible --name '^Periodic Table$' | head -1)"
  sleep 1  # let the slide end and the table rest a while, so the peak covers steady drawing
  python3 "$here/x11_close_window.py" "$window"
  wait "$app_pid"; app_pid=""
  frames+=($((frame - start))) slides+=($((slide - start)))
  rss+=($(awk -F': ' '/Maximum resident/ {print $2}' "$work/time"))
  echo "run $i: first frame after ${frames[-1]} ms, slide begun after ${slides[-1]} ms, peak RSS ${rss[-1]} kB"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median first frame: $(median "${frames[@]}") ms; median slide begun: $(median "${slides[@]}") ms; median peak RSS: $(median "${rss[@]}") kB"
