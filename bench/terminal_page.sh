#!/usr/bin/env bash
# The result page in a terminal (symbols): bytes and time from the Enter of the
# last prompt to the last byte of the page, the first design and a later one,
# each against one write of the same bytes in the same run (the floor; target
# within 10 times it, the median of the paired ratios), beside the same page
# drawn by the chafa command-line tool from the page's PNG at the same size.
#   bench/terminal_page.sh      (called by bench/run, after the build)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/figures.sh
command -v chafa >/dev/null || { echo "bench/terminal_page.sh needs chafa: apt-get install -y chafa" >&2; exit 1; }
runs=${KELVORAN_BENCH_RUNS:-21}
export TERM=xterm-256color LANG=C.UTF-8 KELVORAN_DISPLAY=terminal KELVORAN_GRAPHICS=symbols
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/kelvoran-design inverting --freq 1000 --vin 10 --vcc 15 --trig 2 --tolerance 5 --page "$work/page.png" >/dev/null

# Each run: two designs, each with its own floor, then the chafa command.
for _ in $(seq "$runs"); do
  build/bench/kelvoran_page_floor --rows 30 --cols 80 --designs 2 -- build/kelvoran
  build/bench/kelvoran_ptyrun --rows 30 --cols 80 --quiet 300 -- \
    chafa --format symbols --size 80x30 --stretch --colors 16 --animate off "$work/page.png" |
    head -1 | sed 's/^/chafa /'
done >"$work/figures"
for design in 1 2; do
  lines=$(grep "^design=$design " "$work/figures")
  pairs=$(echo "$lines" | while read -r line; do
    echo "$(echo "$line" | field last_byte_ms) $(echo "$line" | field floor_ms)"
  done)
  name=$([ "$design" = 1 ] && echo "first" || echo "later")
  figure "terminal page in symbols, ${name} design, against one write of its bytes" \
    "$(printf '%.1f' "$(echo "$pairs" | paired_ratio)")" "<= 10" \
    "the median of $runs paired ratios; $(echo "$pairs" | cut -d' ' -f1 | median) ms from the Enter to the last byte, $(echo "$lines" | field bytes | median) bytes, one write of them $(echo "$pairs" | cut -d' ' -f2 | median) ms (medians)"
done
# The least any program pays, measured the same way: one that does no work
# and writes as many bytes at the Enter (two wake-ups the floor does not pay).
bytes=$(grep "^design=2 " "$work/figures" | field bytes | median)
for _ in $(seq "$runs"); do
  build/bench/kelvoran_page_floor --rows 30 --cols 80 --designs 1 -- \
    build/bench/kelvoran_page_stand_in "$bytes"
done >"$work/standin"
pairs=$(while read -r line; do
  echo "$(echo "$line" | field last_byte_ms) $(echo "$line" | field floor_ms)"
done <"$work/standin")
echo "terminal page, a program that does no work and writes ${bytes} bytes at the Enter (for comparison): $(printf '%.1f' "$(echo "$pairs" | paired_ratio)") times one write of them, $(echo "$pairs" | cut -d' ' -f1 | median) ms (medians)"
chafa=$(grep '^chafa ' "$work/figures")
echo "terminal page, the chafa command on the page's PNG at 80x30 (for comparison): $(echo "$chafa" | field last_byte_ms | median) ms from exec to the last byte, $(echo "$chafa" | field bytes | median) bytes (medians)"
