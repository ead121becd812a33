#!/usr/bin/env bash
# Builds the Debian package of a build with CPack into a temporary folder,
# checks its control fields and contents, unpacks it into a scratch root (it is
# never installed on this machine) and runs the unpacked program through a
# whole design with the drive C: that the package ships, and in a window
# through the window module that the package ships.
# The package's maintainer is the setting KELVORAN_MAINTAINER, which this
# check sets to an address of its own; without one, or with a no-reply
# address, cpack must refuse to make the package.
#   check_deb.sh CPACK BUILD_DIR PTY_DRIVER LIBDIR SOURCE_DIR
set -euo pipefail
cpack=$1 build=$(realpath "$2") driver=$(realpath "$3") libdir=$4 source=$5
. "$(dirname "$0")/common.sh"

if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed here: no Debian package to check"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
make_package() { "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1; }
for refused in "" "kelvoran maintainers <maintainers@users.noreply.example.org>" "nobody"; do
  if KELVORAN_MAINTAINER=$refused make_package; then
    fail "cpack made a package with KELVORAN_MAINTAINER=\"$refused\""
  fi
  grep -q 'KELVORAN_MAINTAINER' "$tmp/cpack.log" ||
    fail "cpack refused KELVORAN_MAINTAINER=\"$refused\" without naming the setting: $(cat "$tmp/cpack.log")"
  rm -rf "$tmp/out"
done
maintainer="kelvoran package check <package-check@kelvoran.example.org>"
KELVORAN_MAINTAINER=$maintainer make_package || { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$tmp"/out/kelvoran_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no kelvoran_*.deb"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvoran ] || fail "Package is $(field Package)"
[ "$(field Section)" = electronics ] || fail "Section is $(field Section)"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer is $(field Maintainer), not KELVORAN_MAINTAINER"
# The modules lie in a folder of their own, which ld.so never reads: no
# maintainer scripts that call ldconfig, no triggers.
dpkg-deb -e "$deb" "$tmp/control"
for script in postinst postrm triggers; do
  [ -e "$tmp/control/$script" ] && fail "the package has a $script: $(cat "$tmp/control/$script")"
done
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
names=$(sed 's/([^)]*)//g; s/[|,]/ /g' <<<"$depends" | tr -s ' ' '\n')
# SDL2 and libchafa come from the modules: they must be seen there too.
for lib in libc6 libstdc++6 libtinfo6 libchafa0 libsdl2-2.0-0; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
# Every package named in Depends exists (is known to dpkg here).
for pkg in $names; do
  dpkg-query -W "$pkg" >/dev/null 2>&1 || fail "Depends names $pkg, which dpkg does not know"
done

dpkg-deb -c "$deb" >"$tmp/contents"
if [ -f "$source/LICENSE" ]; then
  grep -qE ' \./usr/share/doc/kelvoran/copyright$' "$tmp/contents" || fail "the package has no copyright file"
else
  grep -q 'no LICENSE file, so the package has no copyright file' "$tmp/cpack.log" ||
    fail "the package build did not say that it has no copyright file"
fi
for f in usr/bin/kelvoran "usr/$libdir/kelvoran/kelvoran-window.so" \
         "usr/$libdir/kelvoran/kelvoran-chafa.so" "usr/$libdir/kelvoran/kelvoran-png.so" \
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
