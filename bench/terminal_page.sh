#!/usr/bin/env bash
# The result page in a terminal (symbols): bytes and time from the Enter of the
# last prompt to the last byte of the page, the first design and a later one,
# each against one write of the same bytes in the same run (the floor; target
# within 10 times it, the median of the paired ratios), beside the same page
# drawn by the chafa command-line tool from the page's PNG at the same size.
#   bench/terminal_page.sh      (called by bench/run, after the build)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v chafa >/dev/null || { echo "bench/terminal_page.sh needs chafa: apt-get install -y chafa" >&2; exit 1; }
runs=${KELVORAN_BENCH_RUNS:-21}
export TERM=xterm-256color LANG=C.UTF-8 KELVORAN_DISPLAY=terminal KELVORAN_GRAPHICS=symbols
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
median() { sort -n | awk '{a[NR]=$1} END {if (NR % 2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN {print (v ~ /^[0-9]+(\.[0-9]+)?$/ && v + 0 <= t + 0) ? "ok" : "MISSED"}'; }
ratio() { awk '{printf "%.1f\n", $1 / $2}'; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/kelvoran-design inverting --freq 1000 --vin 10 --vcc 15 --trig 2 --tolerance 5 --page "$work/page.png" >/dev/null

for _ in $(seq "$runs"); do
  build/bench/kelvoran_page_floor --rows 30 --cols 80 --designs 2 -- build/kelvoran
  build/bench/kelvoran_ptyrun --rows 30 --cols 80 --quiet 300 -- \
    chafa --format symbols --size 80x30 --stretch --colors 16 --animate off "$work/page.png" |
    head -1 | sed 's/^/chafa /'
done >"$work/figures"
for design in 1 2; do
  lines=$(grep "^design=$design " "$work/figures")
  ms=$(echo "$lines" | field last_byte_ms | median)
  bytes=$(echo "$lines" | field bytes | median)
  floor=$(echo "$lines" | field floor_ms | median)
  paired=$(echo "$lines" | awk '{for (i = 1; i <= NF; ++i) {split($i, kv, "="); v[kv[1]] = kv[2]} print v["last_byte_ms"], v["floor_ms"]}' | ratio | median)
  name=$([ "$design" = 1 ] && echo "first design" || echo "later design")
  echo "terminal page, symbols, 80x30, ${name}: ${ms} ms for ${bytes} bytes; one write of them ${floor} ms: ratio ${paired} (target <= 10) $(verdict "$paired" 10)"
done
chafa_ms=$(grep '^chafa ' "$work/figures" | field last_byte_ms | median)
chafa_bytes=$(grep '^chafa ' "$work/figures" | field bytes | median)
echo "terminal page, the chafa command on the page's PNG at 80x30: ${chafa_ms} ms from exec for ${chafa_bytes} bytes (for comparison)"
