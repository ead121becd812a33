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
    theirs=$("$frametime" --key a -- "$bare" 1280 960 </dev/null | tr '\n' ' ')
    echo "$ours | $theirs"
  done
}
# 1280 by 1024: the program opens its window at 1280 by 960, as the bare one does.
out=$(tests/support/with_xvfb.sh --screen 1280x1024x24 bash -c "$(declare -f measure); \
  runs=$runs prog=$prog frametime=$frametime bare=$bare measure")

median() { sort -n | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN {print (v ~ /^[0-9]+(\.[0-9]+)?$/ && v + 0 <= t + 0) ? "ok" : "MISSED"}'; }
# Per pair: our first frame, theirs, our key, theirs.
pairs=$(echo "$out" | sed -n 's/^first_ms=\([0-9.]*\).* ms=\([0-9.]*\) .*| first_ms=\([0-9.]*\).* ms=\([0-9.]*\) .*/\1 \3 \2 \4/p')
[ "$(echo "$pairs" | grep -c .)" -ge 1 ] || { echo "window_frames: no figures:" >&2; echo "$out" >&2; exit 1; }
figure() {  # column of ours, column of theirs, text, target
  local a=$1 b=$2
  local ours theirs ratio
  ours=$(echo "$pairs" | awk -v c="$a" '{print $c}' | median)
  theirs=$(echo "$pairs" | awk -v c="$b" '{print $c}' | median)
  ratio=$(echo "$pairs" | awk -v a="$a" -v b="$b" '{printf "%.4f\n", $a / $b}' | median)
  ratio=$(awk -v r="$ratio" 'BEGIN {printf "%.2f", r}')
  echo "$3: ${ours} ms median against the bare SDL2 program's ${theirs} ms: paired ratio ${ratio} (target <= $4) $(verdict "$ratio" "$4")"
}
figure 1 2 "window start: exec to the first full frame" 1.05
figure 3 4 "window key: a key to its frame in the window" 1.5
