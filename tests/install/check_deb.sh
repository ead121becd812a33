#!/usr/bin/env bash
# Builds the Debian package of a build with CPack into a temporary folder,
# checks its control fields and contents, unpacks it into a scratch root (it is
# never installed on this machine) and runs the unpacked program through a
# whole design with the drive C: that the package ships, and in a window
# through the window module that the package ships.
#   check_deb.sh CPACK BUILD_DIR PTY_DRIVER LIBDIR
set -euo pipefail
cpack=$1 build=$(realpath "$2") driver=$(realpath "$3") libdir=$4
. "$(dirname "$0")/common.sh"

if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed here: no Debian package to check"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$tmp"/out/kelvoran_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no kelvoran_*.deb"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvoran ] || fail "Package is $(field Package)"
[ "$(field Section)" = electronics ] || fail "Section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
names=$(sed 's/([^)]*)//g; s/[|,]/ /g' <<<"$depends" | tr -s ' ' '\n')
# SDL2 and libchafa come from the modules: they must be seen there too.
for lib in libc6 libstdc++6 libncursesw6 libtinfo6 libchafa0 libsdl2-2.0-0; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
# Every package named in Depends exists (is known to dpkg here).
for pkg in $names; do
  dpkg-query -W "$pkg" >/dev/null 2>&1 || fail "Depends names $pkg, which dpkg does not know"
done

dpkg-deb -c "$deb" >"$tmp/contents"
for f in usr/bin/kelvoran "usr/$libdir/kelvoran/kelvoran-window.so" \
         "usr/$libdir/kelvoran/kelvoran-chafa.so" \
         usr/share/kelvoran/drive-c/KELVORAN/1RESARY.DAT \
         usr/share/kelvoran/drive-c/KELVORAN/5RESARY.DAT \
         usr/share/kelvoran/drive-c/KELVORAN/10RESARY.DAT usr/share/man/man1/kelvoran.1.gz \
         usr/share/applications/kelvoran.desktop \
         usr/share/icons/hicolor/scalable/apps/kelvoran.svg; do
  grep -qE " \./$f\$" "$tmp/contents" || fail "the package does not hold /$f"
done
grep -E ' \./usr/bin/kelvoran$' "$tmp/contents" | grep -q '^-rwxr-xr-x root/root' ||
  fail "/usr/bin/kelvoran is not an executable owned by root"

dpkg-deb -x "$deb" "$tmp/root"
check_tree "$tmp/root/usr" "$libdir"
cd "$tmp"
drive_installed "$driver" "$tmp/root/usr/bin/kelvoran" 0 "${design_steps[@]}" >/dev/null ||
  fail "the unpacked program did not run a whole design to the end"
check_window "$tmp/root/usr" "env KELVORAN_DISPLAY=window kelvoran" "$tmp" "$libdir"
echo "$(basename "$deb"): control fields, contents, a whole design and the window from the unpacked tree: ok"
