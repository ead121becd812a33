#!/usr/bin/env bash
# The browser figures, from one headless chromium run (bench/browser.js) over
# the site of build-web/ and the bare page beside it (bench/web/), built with
# the same flags, that paints one 640x480 frame at start and one at each key:
#   bench/browser.sh            (after scripts/prepare test)
#   - navigation to the first frame (target <= 1.5 x the bare page's);
#   - a key to the canvas changed (a digit at the main menu; target <= 1.5 x
#     the bare page's repaint at a key);
#   - the site's size (<= 1.5 MB, its gzip files included) and its wasm gzipped
#     (<= 250 KB: the program and the reports module that makes the text and
#     files the page offers).
# Each ratio is the median of paired rounds (KELVORAN_BENCH_RUNS, default 21).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/figures.sh
web=build-web
for f in "$web/site/kelvoran.wasm.gz" "$web/site/kelvoran-reports.wasm.gz" "$web/bench-site/bare.wasm" "$web/npm/node_modules/playwright-core"; do
  [ -e "$f" ] || { echo "browser.sh: $f is not built (scripts/prepare test)" >&2; exit 1; }
done
runs=${KELVORAN_BENCH_RUNS:-21}

rounds=$(node bench/browser.js "$web/site" "$web/bench-site" "$web/npm/node_modules/playwright-core" "$runs")
med() { echo "$rounds" | field "$1" | median; }
figure "browser: navigation to the first frame against a bare page" \
  "$(printf '%.2f' "$(echo "$rounds" | pair_of ours_first bare_first | paired_ratio)")" "<= 1.5" \
  "the median of $runs paired ratios; ours $(med ours_first) ms, the bare page $(med bare_first) ms (medians)"
figure "browser: a key to the canvas changed against a bare page's repaint" \
  "$(printf '%.2f' "$(echo "$rounds" | pair_of ours_key bare_key | paired_ratio)")" "<= 1.5" \
  "the median of $runs paired ratios; ours $(med ours_key) ms, the bare page $(med bare_key) ms (medians)"

site_bytes=$(find "$web/site" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
figure "browser: the site's size" "$(awk -v b="$site_bytes" 'BEGIN {printf "%.2f", b / 1048576}')" "<= 1.5" \
  "MB in $(find "$web/site" -type f | wc -l) files"
# The wasm files' gzip files, which tools/finishSite.js wrote and the server
# sends.
bytes() { stat -c %s "$@" | awk '{s += $1} END {print s}'; }
wasm_gz=$(bytes "$web/site/kelvoran.wasm.gz" "$web/site/kelvoran-reports.wasm.gz")
figure "browser: the wasm gzipped" "$(awk -v b="$wasm_gz" 'BEGIN {printf "%.1f", b / 1024}')" "<= 250" \
  "KB, the program and the reports module together ($(bytes "$web/site/kelvoran.wasm" "$web/site/kelvoran-reports.wasm") bytes before gzip -9)"
