#!/usr/bin/env bash
# The package's copyright file as made from a LICENSE: Debian's copyright
# format with the licence's name, its holders and its text, for a few
# licence files; without one, the statement that none comes with the sources;
# an empty one is refused.
#   check_copyright.sh CMAKE MAKE_COPYRIGHT_SCRIPT
set -euo pipefail
cmake=$1 script=$2
. "$(dirname "$0")/common.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

make_copyright() {
  printf '%b' "$1" >"$tmp/LICENSE"
  "$cmake" -DLICENSE="$tmp/LICENSE" -DOUTPUT="$tmp/copyright" -P "$script" >"$tmp/log" 2>&1
}

# A licence with its holder: name, holder, text with blank lines as " .".
make_copyright 'MIT License\n\nCopyright (c) 2026 Jane Roe\n\nPermission is hereby granted.\n\n\n' ||
  fail "no copyright file from an MIT licence: $(cat "$tmp/log")"
expected='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kelvoran

Files: *
Copyright: 2026 Jane Roe
License: MIT License
 MIT License
 .
 Copyright (c) 2026 Jane Roe
 .
 Permission is hereby granted.'
[ "$(cat "$tmp/copyright")" = "$expected" ] || fail "the copyright file from an MIT licence:
$(cat "$tmp/copyright")"

# Two holders, each on a line of its own; a text that names none.
make_copyright 'BSD 2-Clause License\nCopyright (c) 2025, A. Author\nCopyright 2026 B. Author\n'
grep -qx 'Copyright: 2025, A. Author' "$tmp/copyright" || fail "the first holder: $(cat "$tmp/copyright")"
grep -qx ' 2026 B. Author' "$tmp/copyright" || fail "the second holder: $(cat "$tmp/copyright")"
make_copyright '  Licence of the owner\nUse it well.\n'
grep -qx 'Copyright: kelvoran developers' "$tmp/copyright" || fail "no holder named: $(cat "$tmp/copyright")"
grep -qx 'License: Licence of the owner' "$tmp/copyright" || fail "the licence's name: $(cat "$tmp/copyright")"

# Sources without a licence file: the file says that none comes with them.
"$cmake" -DLICENSE= -DOUTPUT="$tmp/copyright" -P "$script" >"$tmp/log" 2>&1 ||
  fail "no copyright file for sources without a licence: $(cat "$tmp/log")"
expected='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kelvoran
Comment: The sources of kelvoran hold no licence file and no copyright notice.

Files: *
Copyright: kelvoran developers
License: none
 The sources of kelvoran state no licence, so none comes with this package.'
[ "$(cat "$tmp/copyright")" = "$expected" ] || fail "the copyright file without a licence:
$(cat "$tmp/copyright")"

# An empty licence makes no copyright file.
make_copyright '\n\n' && fail "a copyright file was made from an empty LICENSE"
grep -q 'is empty' "$tmp/log" || fail "an empty LICENSE was refused without a reason: $(cat "$tmp/log")"
echo "copyright files from licences: ok"
