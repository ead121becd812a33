#!/usr/bin/env bash
# Measures how soon the window shows its frames, against a bare SDL2 program
# (BUILD_DIR/bench/kelvoran_bare_window) that opens a window of the same size
# on the same surface path and paints one full frame, and a full frame again
# at each key:
#   bench/window_frames.sh [BUILD_DIR]          (default build)
# Prints one line per figure with its target, each the median of paired runs
# that take turns on one X server (KELVORAN_BENCH_RUNS pairs, default 21):
#   - exec to the first full frame (target <= 1.05 x the bare program's);
#   - a key (Enter on the title screen) to the new frame in the window
#     (target <= 1.5 x the bare program's full repaint at a key).
# Times are read by BUILD_DIR/bench/kelvoran_frametime.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prog=$build/kelvoran
frametime=$build/bench/kelvoran_frametime
bare=$build/bench/kelvoran_bare_window
for f in "$prog" "$frametime" "$bare"; do
  [ -x "$f" ] || { echo "window_frames: $f is not built" >&2; exit 1; }
done
runs=${KELVORAN_BENCH_RUNS:-21}

measure() {
  for _ in $(seq "$runs"); do
    ours=$(KELVORAN_DISPLAY=window "$frametime" --key '\r' -- "$prog" </dev/null | tr '\n' ' ')
    theirs=$("$frametime" --key a -- "$bare" 1920 960 </dev/null | tr '\n' ' ')
    echo "$ours | $theirs"
  done
}
# 1920 by 1080: the program opens its window at 1920 by 960 (the page and the
# side panel at scale 2), as the bare one does.
out=$(tests/support/with_xvfb.sh --screen 1920x1080x24 bash -c "$(declare -f measure); \
  runs=$runs prog=$prog frametime=$frametime bare=$bare measure")

. bench/figures.sh
# Pairs "ours bare" of the first frames, and of the keys' frames where both
# keys changed the window (a key sent as an event is now and then lost).
starts=$(echo "$out" | sed -n 's/^first_ms=\([0-9.]*\) .*| first_ms=\([0-9.]*\) .*/\1 \2/p')
keys=$(echo "$out" | sed -n 's/^first_ms=.* key=1 ms=\([0-9.]*\) .*| first_ms=.* key=1 ms=\([0-9.]*\) .*/\1 \2/p')
lost=$(echo "$out" | grep -c unchanged || true)
window_figure() {  # NAME, pairs, TARGET, what else to say
  local count ratio
  count=$(echo "$2" | grep -c . || true)
  ratio=$(echo "$2" | paired_ratio)
  figure "$1" "$(printf '%.2f' "${ratio:-0}")" "$3" \
    "the median of $count paired ratios; ours $(echo "$2" | cut -d' ' -f1 | median) ms, bare SDL2 $(echo "$2" | cut -d' ' -f2 | median) ms (medians)${4:-}"
}
window_figure "window start: exec to the first full frame against bare SDL2" "$starts" "<= 1.05"
window_figure "window key: a key to its frame against bare SDL2's full repaint" "$keys" "<= 1.5" \
  "; $lost of $((2 * runs)) keys lost on the way"
