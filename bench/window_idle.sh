#!/usr/bin/env bash
# Measures what the window device costs while it waits at the title screen:
#   bench/window_idle.sh [path/to/kelvoran]     (default build/kelvoran)
# Starts Xvfb on a free display, runs the program with KELVORAN_DISPLAY=window,
# and prints the CPU time (utime + stime from /proc/<pid>/stat) used by the
# start-up (the first second) and by 10 seconds of waiting for Enter, during
# which only the blinking cursor is redrawn.
set -euo pipefail
cd "$(dirname "$0")/.."
prog=${1:-build/kelvoran}
[ -x "$prog" ] || { echo "window_idle: $prog is not built" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "window_idle: needs Xvfb: apt-get install -y xvfb" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
prog_pid=
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb refuses a display another server holds and ends; then the next is tried.
# It writes the display number to the pipe once it accepts connections.
display=
for n in $(seq 150 170); do
  mkfifo "$work/ready.$n"
  Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/ready.$n" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  if read -r -t 20 _ <"$work/ready.$n"; then display=":$n"; break; fi
  wait "$xvfb" 2>/dev/null || true
  xvfb=
done
[ -n "$display" ] || { echo "window_idle: Xvfb did not start" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{print int(($14 + $15) * 1000 / t)}' "/proc/$1/stat"; }

DISPLAY=$display KELVORAN_DISPLAY=window "$prog" </dev/null >"$work/out" 2>&1 &
prog_pid=$!
sleep 1
kill -0 "$prog_pid" 2>/dev/null || { echo "window_idle: the program ended:" >&2; cat "$work/out" >&2; exit 1; }
start=$(cpu_ms "$prog_pid")
sleep 10
total=$(cpu_ms "$prog_pid")
echo "window idle: ${start} ms CPU for the start-up, $((total - start)) ms CPU for 10 s at the title screen"
