#!/usr/bin/env bash
# ./run builds the program and its modules, never the tests, and says what it
# builds; ./test's preparation builds everything. Checked on a copy of the
# scripts with cmake and dpkg-query standing in, so nothing is built or
# installed; and the real build tree must know the program's target.
#   check_run.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1 build=$2
. "$(dirname "$0")/common.sh"

targets=$(cmake --build "$build" --target help 2>/dev/null) || fail "cmake lists no targets of $build"
grep -qw kelvoran_program <<<"$targets" || fail "the build has no target kelvoran_program"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/tree/scripts" "$tmp/tree/tests/web" "$tmp/bin"
cp "$source/run" "$tmp/tree/"
cp "$source/scripts/prepare" "$source/scripts/build.sh" "$tmp/tree/scripts/"
cp "$source/tests/web/package.json" "$tmp/tree/tests/web/"

# cmake: logs each call; a configure writes the cache with its -D options, a
# build makes build/kelvoran, which says how it was called.
cat >"$tmp/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "cmake $*" >>"$CALLS"
if [ "$1" = -S ]; then
  mkdir -p build
  for a in "$@"; do [[ $a == -D* ]] && echo "${a#-D}"; done >build/CMakeCache.txt
  echo "-- Configuring done"
else
  echo "[ 50%] Building CXX object main/CMakeFiles/kelvoran.dir/main.cpp.o"
  printf '#!/bin/sh\necho "kelvoran ran with $*"\n' >build/kelvoran
  chmod +x build/kelvoran
fi
FAKE
printf '#!/bin/sh\necho "install ok installed"\n' >"$tmp/bin/dpkg-query"
# npm: logs each call, installs nothing. node: starts no server, says how it
# was called (and evaluates what scripts/prepare asks of it).
printf '#!/bin/sh\necho "npm $*" >>"$CALLS"\n' >"$tmp/bin/npm"
real_node=$(command -v node)
printf '#!/bin/sh\n[ "$1" = -p ] && exec %s "$@"\necho "node ran with $*"\n' "$real_node" >"$tmp/bin/node"
chmod +x "$tmp/bin/cmake" "$tmp/bin/dpkg-query" "$tmp/bin/npm" "$tmp/bin/node"
export CALLS=$tmp/calls PATH="$tmp/bin:$PATH"

cd "$tmp/tree"
out=$(./run --version 2>"$tmp/run.err")
[ "$out" = "kelvoran ran with --version" ] || fail "./run did not start the program it built: $out"
grep -q 'configuring build/' "$tmp/run.err" || fail "a first ./run did not say what it builds: $(cat "$tmp/run.err")"
configure=$(grep -- ' -S ' "$CALLS") || fail "a first ./run did not configure build/"
grep -q -- '-DKELVORAN_TESTS=OFF' <<<"$configure" || fail "./run configured the tests: $configure"
build=$(grep -- '--build' "$CALLS")
grep -q -- '--target kelvoran_program' <<<"$build" || fail "./run built more than the program: $build"

: >"$CALLS"
scripts/prepare test >/dev/null 2>&1
grep -- ' -S ' "$CALLS" | grep -q -- '-DKELVORAN_TESTS=ON' || fail "./test's build did not configure the tests"
grep -- '--build' "$CALLS" | grep -q -- '--target' && fail "./test's build did not build everything"

: >"$CALLS"
./run >/dev/null 2>&1
grep -q -- ' -S ' "$CALLS" && fail "./run configured build/ again after ./test had"
grep -- '--build' "$CALLS" | grep -q -- '--target kelvoran_program' ||
  fail "./run after ./test built more than the program"
grep -q -- 'build-web' "$CALLS" && fail "./run built the site"

: >"$CALLS"
out=$(KELVORAN_WEB_PORT=8123 ./run web 2>/dev/null)
grep -q "node ran with scripts/serve-site.js build-web/site 8123" <<<"$out" ||
  fail "./run web did not serve the site at KELVORAN_WEB_PORT: $out"
grep -- '--build' "$CALLS" | grep -q -- '--build build-web .*--target kelvoran_site$' ||
  fail "./run web did not build the site alone: $(cat "$CALLS")"
grep -q -- '--build build ' "$CALLS" && fail "./run web built the program too"
echo "./run builds only the program, ./run web only the site: ok"
