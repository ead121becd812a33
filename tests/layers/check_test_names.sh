#!/usr/bin/env bash
# Every case of a parameterised suite has a name of its own and prints as
# something readable: fails when a suite's cases are named by their index
# (0, 1, 2, ...: no name generator) or a case prints as bytes (no PrintTo).
#   check_test_names.sh TEST_BINARY...
set -uo pipefail
status=0
for binary in "$@"; do
  listing=$("$binary" --gtest_list_tests) || { echo "FAIL: $binary cannot list its tests"; status=1; continue; }
  problems=$(awk -v binary="$(basename "$binary")" '
    /^[^ ]/ { suite = $1; next }
    /^  / && /# GetParam\(\) = / {
      name = $1
      slash = match(name, /\/[^\/]*$/)
      if (!slash) next
      key = suite substr(name, 1, slash - 1)
      param = substr(name, slash + 1)
      count[key]++
      if (param != count[key] - 1) named[key] = 1
      if ($0 ~ /GetParam\(\) = [0-9]+-byte object/) bytes[key] = 1
    }
    END {
      for (key in count) {
        if (!(key in named)) print binary ": " key " names its cases by their index: give the suite a name generator"
        if (key in bytes) print binary ": " key " prints its cases as bytes: give its case type a PrintTo"
      }
    }' <<<"$listing")
  if [ -n "$problems" ]; then
    echo "$problems"
    status=1
  fi
done
exit $status
