#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb picks a free display itself
# (-displayfd), so any number of these can start at once; DISPLAY names it for
# the command, and the server ends with the command, whose status is kept.
#   with_xvfb.sh [--screen WxHxD] COMMAND [ARG...]
# Ends with 77 when Xvfb is not installed, 1 when it does not start.
set -uo pipefail
screen=1280x1024x24
if [ "${1:-}" = --screen ]; then
  screen=$2
  shift 2
fi
command -v Xvfb >/dev/null || { echo "with_xvfb: Xvfb is not installed" >&2; exit 77; }

work=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The server writes its display number and a line end once it accepts
# connections. Without -noreset it would start over whenever its last client
# leaves (SDL probes the display once before it connects for good).
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
  3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
server=$!
number=
read -r -t 20 number <"$work/display"
if [ -z "$number" ]; then
  echo "with_xvfb: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=:$number "$@"
