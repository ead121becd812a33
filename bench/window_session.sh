#!/usr/bin/env bash
# Measures what the window device costs, on a virtual X display that it starts:
#   bench/window_session.sh [BUILD_DIR]          (default build)
# and prints one line per figure with its target:
#   - the CPU used while the program waits at the main menu for 10 s, its
#     input cursor blinking (target < 10 ms);
#   - the peak resident size of a whole design session, from the title screen
#     through an inverting design and its results page to choice 3 (< 64 MiB).
# Keys are typed into the window by BUILD_DIR/bench/kelvoran_xsession.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prog=$build/kelvoran
xsession=$build/bench/kelvoran_xsession
for f in "$prog" "$xsession"; do
  [ -x "$f" ] || { echo "window_session: $f is not built" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "window_session: needs Xvfb: apt-get install -y xvfb" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb refuses a display another server holds and ends; then the next is tried.
# Once it accepts connections it writes the display number and a line end
# (in two writes, so the line is read to its end). Without -noreset it would
# start over whenever its last client leaves.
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
[ -n "$display" ] || { echo "window_session: Xvfb did not start" >&2; exit 1; }

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN {print (v < t) ? "ok" : "MISSED"}'; }
session() { DISPLAY=$display KELVORAN_DISPLAY=window "$xsession" "$@" -- "$prog" </dev/null; }

# Idle: Enter on the title screen, then 10 s at the main menu.
out=$(session --step '\r' --step 'sleep:10')
idle=$(echo "$out" | grep '^step=2 ' | field cpu_ms)
[ -n "$idle" ] || { echo "window_session: no idle figure:" >&2; echo "$out" >&2; exit 1; }
idle=$(awk -v v="$idle" 'BEGIN {printf "%.1f", v}')
echo "idle in a window: ${idle} ms CPU in 10 s at the main menu (target < 10) $(verdict "$idle" 10)"

# Memory: a whole inverting design, its results page, and choice 3.
out=$(session --step '\r' --step '1\r' --step '1000\r' --step '10\r' --step '15\r' --step '2\r' \
  --step '5\r' --step '\r' --step '3\r')
status=$(echo "$out" | sed -n 's/^exit=\([0-9a-z]*\).*/\1/p')
[ "$status" = 0 ] || { echo "window_session: the design session did not end with status 0:" >&2; echo "$out" >&2; exit 1; }
hwm=$(echo "$out" | sed -n 's/^exit=.*maxrss_kib=\([0-9]*\).*/\1/p')
hwm_mib=$(awk -v k="$hwm" 'BEGIN {printf "%.1f", k / 1024}')
echo "memory in a window: peak ${hwm_mib} MiB over a whole design (target < 64) $(verdict "$hwm_mib" 64)"
