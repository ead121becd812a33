#!/usr/bin/env bash
# The result page as sixel pixels in a terminal of 80x31 (a sixel image needs
# a row below it), called by bench/run: the bytes and the time from the Enter
# of the last prompt to the last byte of the page, first design and a later
# one, each against one write of the same bytes (the floor, pageFloor; target
# within 10 times it) and beside the chafa tool drawing the page's PNG at the
# same size; and the bytes of one character typed on the page's prompt, in
# sixel and kitty. Ratios are medians of paired runs.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/figures.sh
command -v chafa >/dev/null || { echo "bench/pixels.sh needs chafa: apt-get install -y chafa" >&2; exit 1; }
pty=build/bench/kelvoran_ptyrun
prog=build/kelvoran
runs=${KELVORAN_BENCH_RUNS:-21}
export TERM=xterm-256color LANG=C.UTF-8 KELVORAN_DISPLAY=terminal

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
build/kelvoran-design inverting --freq 1000 --vin 10 --vcc 15 --trig 2 --tolerance 5 \
  --page "$dir/page.png" >/dev/null

for _ in $(seq "$runs"); do
  KELVORAN_GRAPHICS=sixel build/bench/kelvoran_page_floor --rows 31 --cols 80 --designs 2 -- "$prog"
  "$pty" --rows 31 --quiet 300 -- chafa --format sixels --size 80x30 --dither none "$dir/page.png" |
    head -1 | sed 's/^/chafa /'
done >"$dir/figures"
for design in 1 2; do
  lines=$(grep "^design=$design " "$dir/figures")
  ms=$(echo "$lines" | field last_byte_ms | median)
  bytes=$(echo "$lines" | field bytes | median)
  floor=$(echo "$lines" | field floor_ms | median)
  paired=$(echo "$lines" | awk '{for (i = 1; i <= NF; ++i) {split($i, kv, "="); v[kv[1]] = kv[2]} print v["last_byte_ms"], v["floor_ms"]}' | paired_ratio)
  name=$([ "$design" = 1 ] && echo "first design" || echo "later design")
  figure "terminal page, sixel, 80x31, ${name}, against one write of its bytes" \
    "$(printf '%.1f' "$paired")" "<= 10" "${ms} ms for ${bytes} bytes, the write ${floor} ms (medians)"
done
chafa_ms=$(grep '^chafa ' "$dir/figures" | field last_byte_ms | median)
chafa_bytes=$(grep '^chafa ' "$dir/figures" | field bytes | median)
echo "terminal page, the chafa command's sixels of the page's PNG at 80x30: ${chafa_ms} ms from exec for ${chafa_bytes} bytes (for comparison)"

# Step 8 is a character typed on the page's prompt.
design=(--step '\r' --step '1\r' --step '1000\r' --step '10\r' --step '15\r' --step '2\r'
        --step '5\r' --step '7')
# The terminal tells the size of its cells (as xterm does), so that a band
# can start at the top of a row; the band's declared height, in rows of 16
# pixels, is the text rows it paints.
typed=$(KELVORAN_GRAPHICS=sixel "$pty" --rows 31 --cell 8x16 --quiet 300 "${design[@]}" \
  --save "$dir/typed" -- "$prog" | sed -n 9p | field bytes)
height=$(grep -ao '"1;1;[0-9]*;[0-9]*' "$dir/typed" | head -1 | cut -d';' -f4)
figure "sixel typed character, text rows sent" "$(( (${height:-0} + 15) / 16 ))" "<= 1" \
  "${typed} bytes, ${height:-no} pixel rows"
# kitty: one image for each text row, so a typed character sends one row.
kitty=$(KELVORAN_GRAPHICS=kitty "$pty" --rows 30 --quiet 300 "${design[@]}" -- "$prog")
kitty_page=$(echo "$kitty" | sed -n 8p | field bytes)
kitty_typed=$(echo "$kitty" | sed -n 9p | field bytes)
row=$((kitty_page / 30))
figure "kitty typed character, bytes" "$kitty_typed" "<= $((row + 64))" \
  "one row's share of the page's ${kitty_page} and 64 bytes"
