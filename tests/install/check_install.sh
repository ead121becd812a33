#!/usr/bin/env bash
# Installs a build into a temporary prefix with `cmake --install`, moves the
# tree to another folder, and checks that the installed program runs a whole
# design with the drive C: bundled in the tree, that its exit statuses are the
# documented ones, that the manual page renders cleanly and that the desktop
# entry starts the program in a window.
#   check_install.sh CMAKE BUILD_DIR PTY_DRIVER LIBDIR
set -euo pipefail
cmake=$1 build=$(realpath "$2") driver=$(realpath "$3") libdir=$4
. "$(dirname "$0")/common.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cmake" --install "$build" --prefix "$tmp/installed" >"$tmp/install.log" ||
  { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
# The tree must not depend on where it was installed.
mv "$tmp/installed" "$tmp/moved"
p=$tmp/moved
check_tree "$p" "$libdir"
for f in 1RESARY.DAT 5RESARY.DAT 10RESARY.DAT; do
  cmp -s "$p/share/kelvoran/drive-c/KELVORAN/$f" "$build/share/kelvoran/drive-c/KELVORAN/$f" ||
    fail "the installed $f differs from the build's"
done

# Run from an unrelated folder, by name on PATH, as a user would.
cd "$tmp"
PATH="$p/bin:$PATH" drive_installed "$driver" kelvoran 0 "${design_steps[@]}" >/dev/null ||
  fail "the installed program did not run a whole design to the end"
drive_installed "$driver" "$p/bin/kelvoran" 130 "${break_steps[@]}" >/dev/null ||
  fail "Ctrl+C on the title screen did not end the program with status 130"
set +e
KELVORAN_DISPLAY=nowhere "$p/bin/kelvoran" </dev/null >/dev/null 2>"$tmp/display.err"
status=$?
set -e
[ "$status" = 1 ] || fail "an unknown KELVORAN_DISPLAY ended with status $status, not 1"
grep -q 'KELVORAN_DISPLAY' "$tmp/display.err" || fail "an unknown KELVORAN_DISPLAY was not reported"

# The installed batch command finds the bundled value files from where it
# stands too: the worked example's trip points.
"$p/bin/kelvoran-design" noninverting --freq 5e6 --vin 2 --vcc 12 --trig 1 >"$tmp/design.txt" ||
  fail "the installed kelvoran-design did not make a design"
grep -qF 'Trip      ±1.003 V' "$tmp/design.txt" ||
  fail "the installed kelvoran-design does not show the trip points"

# The manual page renders without a warning and tells what it must.
page=$p/share/man/man1/kelvoran.1.gz
if command -v man >/dev/null; then
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$tmp/page.txt" 2>"$tmp/page.err" ||
    { cat "$tmp/page.err" >&2; fail "man -l could not render the manual page"; }
  [ ! -s "$tmp/page.err" ] || { cat "$tmp/page.err" >&2; fail "the manual page renders with warnings"; }
  for text in NAME SYNOPSIS DESCRIPTION 'LINE EDITING' ENVIRONMENT 'EXIT STATUS' FILES \
              KELVORAN_DISPLAY KELVORAN_DRIVE_C 'Ctrl+Right' 'Ctrl+End' 130 255 10RESARY.DAT \
              '80 by 25' '80 by 30'; do
    grep -qF -- "$text" "$tmp/page.txt" || fail "the manual page does not show \"$text\""
  done
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$p/share/man/man1/kelvoran-design.1.gz" \
    >"$tmp/design-page.txt" 2>"$tmp/design-page.err" ||
    { cat "$tmp/design-page.err" >&2; fail "man -l could not render kelvoran-design(1)"; }
  [ ! -s "$tmp/design-page.err" ] ||
    { cat "$tmp/design-page.err" >&2; fail "kelvoran-design(1) renders with warnings"; }
  for text in SYNOPSIS OPTIONS 'THE CHECK' OUTPUT 'EXIT STATUS' --drive-c KELVORAN_DRIVE_C 255; do
    grep -qF -- "$text" "$tmp/design-page.txt" || fail "kelvoran-design(1) does not show \"$text\""
  done
else
  echo "man is not installed here: the manual page was not rendered"
fi

# The desktop entry.
entry=$p/share/applications/kelvoran.desktop
grep -qx 'Exec=kelvoran' "$entry" || fail "the desktop entry's Exec line"
grep -qx 'Terminal=false' "$entry" || fail "the desktop entry's Terminal line"
grep -qx 'Icon=kelvoran' "$entry" || fail "the desktop entry's Icon line"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
fi

# The desktop entry's command opens the program's window through the
# installed window module and keeps it up.
check_window "$p" "$(sed -n 's/^Exec=//p' "$entry")" "$tmp" "$libdir"
echo "installed tree, whole design, exit statuses, manual page and desktop entry: ok"
