#!/usr/bin/env bash
# The result page as pixels, called by bench/run: what one character typed
# on the page's prompt sends, in sixel (the text rows of its band) and kitty
# (the images of its row), and the kitty page's bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/figures.sh
pty=build/bench/kelvoran_ptyrun
prog=build/kelvoran
export TERM=xterm-256color LANG=C.UTF-8 KELVORAN_DISPLAY=terminal

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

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
# kitty: the page as one PNG file for each text row, so a typed character
# sends the images of one row.
kitty=$(KELVORAN_GRAPHICS=kitty "$pty" --rows 30 --quiet 300 "${design[@]}" \
  --save "$dir/kitty" -- "$prog")
kitty_page=$(echo "$kitty" | sed -n 8p | field bytes)
kitty_typed=$(echo "$kitty" | sed -n 9p | field bytes)
figure "kitty page, bytes" "$kitty_page" "<= 65536" "80x30 cells, 30 PNG files"
figure "kitty typed character, images sent" "$(grep -ao $'\x1b_Ga=T,' "$dir/kitty" | wc -l)" \
  "<= 1" "${kitty_typed} bytes"
