#!/usr/bin/env bash
# The result page in a terminal, in symbols (80x30) or as sixel pixels (80x31:
# a sixel image needs a row below it): the time from the Enter of the last
# prompt to the page's last byte, the first design and a later one, against
# dialog's whole start-up (exec to its last byte) measured in the same run
# (target: the page stands before dialog has shown its box), and against a
# program that does no work and writes as many bytes at the Enter (for
# comparison); beside the chafa command drawing the page's PNG at the same
# size. Ratios are medians of the paired ratios of the runs.
#   bench/terminal_page.sh symbols|sixel     (called by bench/run, after the build)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/figures.sh
command -v chafa >/dev/null || { echo "bench/terminal_page.sh needs chafa: apt-get install -y chafa" >&2; exit 1; }
mode=${1:?symbols or sixel}
case "$mode" in
  symbols) rows=30 name="in symbols" chafa=(--format symbols --stretch --colors 16 --animate off) ;;
  sixel) rows=31 name="as sixel, 80x31" chafa=(--format sixels --dither none) ;;
  *) echo "bench/terminal_page.sh: symbols or sixel, not $mode" >&2; exit 2 ;;
esac
runs=${KELVORAN_BENCH_RUNS:-21}
time=(build/bench/kelvoran_page_time --rows "$rows" --cols 80)
export TERM=xterm-256color LANG=C.UTF-8 KELVORAN_DISPLAY=terminal KELVORAN_GRAPHICS=$mode
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/kelvoran-design inverting --freq 1000 --vin 10 --vcc 15 --trig 2 --tolerance 5 --page "$work/page.png" >/dev/null

# Each run: dialog's start-up, our two designs, the stand-in writing as many
# bytes at each Enter, then the chafa command. One line for each design:
# design=N ours_ms=T bytes=B dialog_ms=T stand_in_ms=T
for _ in $(seq "$runs"); do
  dialog_ms=$("${time[@]}" --designs 0 -- "${dialog_box[@]}" | field last_byte_ms)
  ours=$("${time[@]}" --designs 2 -- build/kelvoran | grep '^design=')
  stand_in=$("${time[@]}" --designs 2 -- build/bench/kelvoran_page_stand_in $(echo "$ours" | field bytes) |
    grep '^design=')
  for design in 1 2; do
    line=$(echo "$ours" | grep "^design=$design ")
    echo "design=$design ours_ms=$(echo "$line" | field last_byte_ms) bytes=$(echo "$line" | field bytes)" \
      "dialog_ms=$dialog_ms stand_in_ms=$(echo "$stand_in" | grep "^design=$design " | field last_byte_ms)"
  done
  build/bench/kelvoran_ptyrun --rows "$rows" --cols 80 --quiet 300 -- \
    chafa "${chafa[@]}" --size 80x30 "$work/page.png" | head -1 | sed 's/^/chafa /'
done >"$work/figures"

for design in 1 2; do
  lines=$(grep "^design=$design " "$work/figures")
  ours=$(echo "$lines" | field ours_ms | median)
  bytes=$(echo "$lines" | field bytes | median)
  which=$([ "$design" = 1 ] && echo "first" || echo "later")
  figure "terminal page ${name}, ${which} design, Enter to last byte against dialog's start-up" \
    "$(printf '%.2f' "$(echo "$lines" | pair_of ours_ms dialog_ms | paired_ratio)")" "<= 1.0" \
    "the median of $runs paired ratios; ${ours} ms for ${bytes} bytes, dialog $(echo "$lines" | field dialog_ms | median) ms to its last byte (medians)"
  echo "terminal page ${name}, ${which} design, against a program that does no work and writes as many bytes at the Enter (for comparison): $(printf '%.1f' "$(echo "$lines" | pair_of ours_ms stand_in_ms | paired_ratio)") times, ${ours} ms against $(echo "$lines" | field stand_in_ms | median) ms (medians of $runs runs)"
done
chafa=$(grep '^chafa ' "$work/figures")
echo "terminal page ${name}, the chafa command on the page's PNG (for comparison): $(echo "$chafa" | field last_byte_ms | median) ms from exec to the last byte, $(echo "$chafa" | field bytes | median) bytes (medians)"
