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

# Checks every file of an installed tree under the prefix $1.
check_tree() {
  local p=$1 f
  for f in bin/kelvoran \
           share/kelvoran/drive-c/KELVORAN/1RESARY.DAT \
           share/kelvoran/drive-c/KELVORAN/5RESARY.DAT \
           share/kelvoran/drive-c/KELVORAN/10RESARY.DAT \
           share/man/man1/kelvoran.1.gz \
           share/applications/kelvoran.desktop \
           share/icons/hicolor/scalable/apps/kelvoran.svg; do
    [ -f "$p/$f" ] || fail "$p/$f is not installed"
  done
  [ -x "$p/bin/kelvoran" ] || fail "$p/bin/kelvoran is not executable"
}
