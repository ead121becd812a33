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

. bench/figures.sh
# Each session on an X server of its own.
session() {
  KELVORAN_DISPLAY=window tests/support/with_xvfb.sh --screen 1280x1024x24 \
    "$xsession" "$@" -- "$prog" </dev/null
}

# Idle: Enter on the title screen, then 10 s at the main menu.
out=$(session --step '\r' --step 'sleep:10')
idle=$(echo "$out" | grep '^step=2 ' | field cpu_ms)
[ -n "$idle" ] || { echo "window_session: no idle figure:" >&2; echo "$out" >&2; exit 1; }
figure "idle in a window" "$(printf '%.2f' "$idle")" "< 10" "ms CPU in 10 s at the main menu"

# Memory: a whole inverting design, its results page, and choice 3.
out=$(session --step '\r' --step '1\r' --step '1000\r' --step '10\r' --step '15\r' --step '2\r' \
  --step '5\r' --step '\r' --step '3\r')
status=$(echo "$out" | sed -n 's/^exit=\([0-9a-z]*\).*/\1/p')
[ "$status" = 0 ] || { echo "window_session: the design session did not end with status 0:" >&2; echo "$out" >&2; exit 1; }
hwm=$(echo "$out" | sed -n 's/^exit=.*maxrss_kib=\([0-9]*\).*/\1/p')
figure "memory in a window" "$(awk -v k="$hwm" 'BEGIN {printf "%.1f", k / 1024}')" "< 64" \
  "MiB peak over a whole design"
