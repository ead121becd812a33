#!/usr/bin/env bash
# The test-name check itself, on listings of made-up suites: cases named by
# their index and cases printed as bytes are found; named, printed cases pass.
set -uo pipefail
check=$(dirname "$0")/check_test_names.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

# A listing, and what the check must say of it ("" when it passes).
cases=(
  'Suite/Case.\n  Works/0  # GetParam() = "a"\n  Works/1  # GetParam() = "b"\n|Suite/Case.Works names its cases by their index'
  'Suite/Case.\n  Works/0  # GetParam() = 8-byte object <01-00 00-00 00-00 00-00>\n|names its cases by their index'
  'Suite/Case.\n  Works/first  # GetParam() = 56-byte object <41-00>\n|prints its cases as bytes'
  'Suite/Case.\n  Works/1  # GetParam() = "1"\n  Works/2000000  # GetParam() = "2000000"\n|'
  'Plain.\n  Works\nSuite/Case.\n  Works/empty  # GetParam() = ""\n  Works/minus5  # GetParam() = "-5"\n|'
)
for case in "${cases[@]}"; do
  listing=${case%|*} expected=${case##*|}
  printf '#!/bin/sh\nprintf '"'"'%%b'"'"' '"'"'%s'"'"'\n' "$listing" >"$tmp/suite_tests"
  chmod +x "$tmp/suite_tests"
  output=$("$check" "$tmp/suite_tests")
  result=$?
  if [ -z "$expected" ] && [ $result != 0 ]; then
    echo "FAIL: a listing of readable names was refused: $output"
    status=1
  elif [ -n "$expected" ] && { [ $result = 0 ] || ! grep -qF "$expected" <<<"$output"; }; then
    echo "FAIL: expected \"$expected\", got \"$output\" (status $result)"
    status=1
  fi
done
exit $status
