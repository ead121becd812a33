#!/usr/bin/env bash
# The layer check itself: each kind of breach in a small tree is found and
# named, and a tree that keeps to its layers passes.
set -uo pipefail
check=$(dirname "$0")/check_layers.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

# A file, its one include line, and what the check must say ("" when it passes).
cases=(
  'screen/Grid.h|#include "platform/Device.h"|includes "platform/Device.h", a header of a layer screen/ may not include'
  'app/Program.cpp|#include "platform/terminal/TerminalDevice.h"|includes "platform/terminal/TerminalDevice.h"'
  'present/Panel.cpp|#include <SDL2/SDL.h>|a system header outside the C++ standard library'
  'design/Values.cpp|#include <unistd.h>|a system header outside the C++ standard library'
  'entry/Form.cpp|#include "app/Program.h"|includes "app/Program.h"'
  'screen/Text.cpp|#include "entry/ParameterForm.h"|includes "entry/ParameterForm.h"'
  'ports/Keyboard.h|#include "screen/Screens.h"|includes "screen/Screens.h"'
  'model/Session.h|#include "entry/ParameterForm.h"|includes "entry/ParameterForm.h", a header of a layer model/ may not include'
  'model/Record.h|#include "app/Program.h"|includes "app/Program.h"'
  'model/Record.h|#include <SDL2/SDL.h>|a system header outside the C++ standard library'
  'screen/Text.cpp|#include "model/Session.h"|includes "model/Session.h"'
  'design/Values.cpp|#include "entry/ParameterForm.h"|includes "entry/ParameterForm.h"'
  'entry/Form.cpp|#include "app/Session.h"|includes "app/Session.h"'
  'model/Session.h|#include "screen/Screens.h"|'
  'entry/Form.cpp|#include "model/Session.h"|'
  'present/Panel.cpp|#include "model/OpAmpProfile.h"|'
  'app/Program.cpp|#include "present/Schematics.h"|'
  'screen/Text.cpp|  #  include <string_view>|'
  'screen/Text.cpp|#include "TextGrid.h"|'
)
for case in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$case"
  rm -rf "$tmp/tree"
  mkdir -p "$tmp/tree/$(dirname "$file")"
  printf '#pragma once\n%s\n' "$line" >"$tmp/tree/$file"
  output=$("$check" "$tmp/tree")
  result=$?
  if [ -z "$expected" ]; then
    if [ $result != 0 ]; then
      echo "FAIL: '$line' in $file was refused: $output"
      status=1
    fi
  elif [ $result = 0 ] || ! grep -qF "$file:2: " <<<"$output" || ! grep -qF "$expected" <<<"$output"; then
    echo "FAIL: '$line' in $file: expected \"$expected\", got \"$output\" (status $result)"
    status=1
  fi
done
exit $status
