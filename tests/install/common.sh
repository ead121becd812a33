# Shared by the install checks: failing with a reason, and driving an installed
# kelvoran on a pseudo-terminal. Sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the installed program $2 (a path, or a name found on PATH) through the
# pty driver $1 with the given steps, with the bundled drive C: (never
# KELVORAN_DRIVE_C) and the terminal display; the steps' last word is the
# expected exit status.
drive_installed() {
  local driver=$1 program=$2 status=$3
  shift 3
  env -u KELVORAN_DRIVE_C KELVORAN_DISPLAY=terminal TERM=xterm-256color LANG=C.UTF-8 \
    "$driver" --rows 30 --cols 80 --timeout 30 --status "$status" "$@" -- "$program"
}

# A whole inverting design: 1 kHz, 10 V pk-pk in, 15 V supply, trigger at 2 V,
# 5 % resistors (read from the bundled 5RESARY.DAT), the results panel with
# its values (the terminal shows the page's text cells as text), then choice 3.
design_steps=(
  'expect:Press <ENTER> to continue.' 'send:\r'
  'expect:Selection is' 'send:1\r'
  'expect:Frequency of operation' 'send:1000\r'
  'expect:Magnitude of input signal' 'send:10\r'
  'expect:Vcc (positive rail in volts)' 'send:15\r'
  'expect:Trigger point on the input signal' 'send:2\r'
  'expect:Resistor tolerance' 'send:5\r'
  'expect:NE531N' 'expect:Vpk-pk' 'send:\r'
  'expect:Selection is' 'send:3\r'
)

# Ctrl+C on the title screen ends the program at once with status 130.
break_steps=('expect:Press <ENTER> to continue.' 'send:\x03')

# Checks every file of an installed tree under the prefix $1, with its
# library folder $2 (CMAKE_INSTALL_LIBDIR), that the program itself links
# neither SDL nor libpng (only its modules do), and that nothing of the tree
# needs libchafa (the page's symbols are the program's own).
check_tree() {
  local p=$1 libdir=$2 f
  for f in bin/kelvoran bin/kelvoran-design \
           "$libdir/kelvoran/kelvoran-window.so" \
           "$libdir/kelvoran/kelvoran-png.so" \
           share/kelvoran/drive-c/KELVORAN/1RESARY.DAT \
           share/kelvoran/drive-c/KELVORAN/5RESARY.DAT \
           share/kelvoran/drive-c/KELVORAN/10RESARY.DAT \
           share/man/man1/kelvoran.1.gz \
           share/man/man1/kelvoran-design.1.gz \
           share/applications/kelvoran.desktop \
           share/icons/hicolor/scalable/apps/kelvoran.svg \
           share/doc/kelvoran/copyright; do
    [ -f "$p/$f" ] || fail "$p/$f is not installed"
  done
  [ -x "$p/bin/kelvoran" ] || fail "$p/bin/kelvoran is not executable"
  [ -e "$p/$libdir/kelvoran/kelvoran-chafa.so" ] && fail "$p has a chafa module"
  if command -v readelf >/dev/null; then
    local program window png
    program=$(readelf -d "$p/bin/kelvoran") || fail "readelf cannot read $p/bin/kelvoran"
    window=$(readelf -d "$p/$libdir/kelvoran/kelvoran-window.so") ||
      fail "readelf cannot read the window module"
    png=$(readelf -d "$p/$libdir/kelvoran/kelvoran-png.so") ||
      fail "readelf cannot read the png module"
    grep -qE 'NEEDED.*(libSDL2|libchafa|libglib|libpng)' <<<"$program" &&
      fail "$p/bin/kelvoran links SDL, libchafa, GLib or libpng itself"
    grep -qE 'NEEDED.*(libchafa|libglib)' <<<"$window$png" && fail "a module links libchafa or GLib"
    grep -q 'NEEDED.*libSDL2' <<<"$window" || fail "the window module does not link SDL"
  fi
}

# Starts the shell command $2 on a virtual X display, with the installed tree
# $1 first on PATH, standard input and output no terminal and KELVORAN_DISPLAY
# unset (as a desktop's launcher starts it), and checks that the program keeps
# its window open with the tree's own window module loaded (the window's keys
# cannot be typed here); $3 is a scratch folder, $4 the tree's library folder.
check_window() {
  local p=$1 command=$2 scratch=$3 libdir=$4
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed here: the program's window was not opened"
    return 0
  fi
  cat >"$scratch/window.sh" <<'SCRIPT'
env -u KELVORAN_DISPLAY sh -c "exec $1" </dev/null >/dev/null 2>"$2" &
pid=$!
for _ in $(seq 50); do
  if command -v xwininfo >/dev/null && xwininfo -root -tree | grep -q '"KELVORAN"'; then break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo "ended with status $?"; exit 1; }
grep -qF "$3" "/proc/$pid/maps" || { echo "the window module $3 is not loaded"; exit 1; }
kill -TERM "$pid"
wait "$pid" || true
SCRIPT
  PATH="$p/bin:$PATH" "$(dirname "${BASH_SOURCE[0]}")/../support/with_xvfb.sh" sh "$scratch/window.sh" "$command" "$scratch/window.err" \
    "$(realpath "$p/$libdir/kelvoran/kelvoran-window.so")" >"$scratch/window.out" 2>&1 ||
    { cat "$scratch/window.out" "$scratch/window.err" >&2; fail "\"$command\" did not keep a window open"; }
}
