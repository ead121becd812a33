#!/usr/bin/env bash
# Builds the Debian package of a build with CPack into a temporary folder,
# checks its control fields and contents, its copyright file and changelog,
# has lintian look at it (no error, no warning, nothing about hardening or
# sections a stripped binary would not keep), unpacks it into a scratch root
# (it is never installed on this machine) and runs the unpacked program through
# a whole design with the drive C: that the package ships, and in a window, as
# its desktop entry starts it, through the window module that the package
# ships.
# The package's maintainer is the setting KELVORAN_MAINTAINER, which this
# check sets to an address of its own; without one, or with a no-reply
# address, cpack must refuse to make the package.
# HARDENED is no for a build whose binaries are instrumented instead
# (the sanitizers'): lintian's notes and the check about hardening are left out.
#   check_deb.sh CPACK BUILD_DIR PTY_DRIVER LIBDIR SOURCE_DIR HARDENED
set -euo pipefail
cpack=$1 build=$(realpath "$2") driver=$(realpath "$3") libdir=$4 source=$5 hardened=$6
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
# SDL2 comes from the window module: it must be seen there too. Nothing
# needs libchafa.
for lib in libc6 libstdc++6 libtinfo6 libsdl2-2.0-0; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
grep -qxF libchafa0 <<<"$names" && fail "Depends names libchafa0, which nothing needs: $depends"
# Every package named in Depends exists (is known to dpkg here).
for pkg in $names; do
  dpkg-query -W "$pkg" >/dev/null 2>&1 || fail "Depends names $pkg, which dpkg does not know"
done

dpkg-deb -c "$deb" >"$tmp/contents"
for f in usr/bin/kelvoran "usr/$libdir/kelvoran/kelvoran-window.so" \
         "usr/$libdir/kelvoran/kelvoran-png.so" \
         usr/share/kelvoran/drive-c/KELVORAN/1RESARY.DAT \
         usr/share/kelvoran/drive-c/KELVORAN/5RESARY.DAT \
         usr/share/kelvoran/drive-c/KELVORAN/10RESARY.DAT usr/share/man/man1/kelvoran.1.gz \
         usr/share/applications/kelvoran.desktop \
         usr/share/icons/hicolor/scalable/apps/kelvoran.svg \
         usr/share/doc/kelvoran/copyright usr/share/doc/kelvoran/changelog.Debian.gz \
         usr/share/lintian/overrides/kelvoran; do
  grep -qE " \./$f\$" "$tmp/contents" || fail "the package does not hold /$f"
done
grep -E ' \./usr/bin/kelvoran$' "$tmp/contents" | grep -q '^-rwxr-xr-x root/root' ||
  fail "/usr/bin/kelvoran is not an executable owned by root"

dpkg-deb -x "$deb" "$tmp/root"
check_tree "$tmp/root/usr" "$libdir"

# The copyright file says what the sources say: their LICENSE, or that they
# have none.
copyright=$tmp/root/usr/share/doc/kelvoran/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's format: $(cat "$copyright")"
if [ -f "$source/LICENSE" ]; then
  grep -qx "License: $(grep -m1 . "$source/LICENSE" | sed 's/^ *//; s/ *$//')" "$copyright" ||
    fail "the copyright file does not name the LICENSE: $(cat "$copyright")"
else
  grep -qx 'License: none' "$copyright" ||
    fail "the copyright file of sources without a LICENSE names a licence: $(cat "$copyright")"
  grep -q 'no LICENSE file, so the package.s copyright file says that no licence comes with it' \
    "$tmp/cpack.log" || fail "the package build did not say that the sources have no licence"
fi

# The changelog: one entry for the package's version, by its maintainer.
changelog=$(gzip -dc "$tmp/root/usr/share/doc/kelvoran/changelog.Debian.gz") ||
  fail "changelog.Debian.gz is not gzip"
head -1 <<<"$changelog" | grep -qxF "kelvoran ($(field Version)) unstable; urgency=medium" ||
  fail "the changelog's entry is not for version $(field Version): $changelog"
grep -qE "^ -- $maintainer  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} \+0000\$" \
  <<<"$changelog" || fail "the changelog's entry is not signed by the maintainer: $changelog"

# lintian, pedantic and with its notes: no error or warning at all, and none
# of its notes about hardening or about sections that a stripped binary drops.
faults='^[EW]: |binary-has-unneeded-section'
[ "$hardened" = yes ] && faults+='|hardening'
if command -v lintian >/dev/null; then
  lintian -I --pedantic "$deb" >"$tmp/lintian.txt" 2>"$tmp/lintian.err" ||
    fail "lintian failed on the package: $(cat "$tmp/lintian.txt" "$tmp/lintian.err")"
  if grep -E "$faults" "$tmp/lintian.txt" >&2; then
    fail "lintian finds the faults above in the package"
  fi
else
  echo "lintian is not installed here: the package was not linted"
fi
# lintian does not look for the stack protector: the programs and the modules
# whose functions keep arrays on the stack call its failure handler.
if [ "$hardened" = yes ] && command -v readelf >/dev/null; then
  for f in usr/bin/kelvoran usr/bin/kelvoran-design "usr/$libdir/kelvoran/kelvoran-window.so" \
           "usr/$libdir/kelvoran/kelvoran-png.so"; do
    symbols=$(readelf --dyn-syms -W "$tmp/root/$f")
    grep -q ' __stack_chk_fail@' <<<"$symbols" ||
      fail "/$f is built without the stack protector"
  done
fi
cd "$tmp"
drive_installed "$driver" "$tmp/root/usr/bin/kelvoran" 0 "${design_steps[@]}" >/dev/null ||
  fail "the unpacked program did not run a whole design to the end"
check_window "$tmp/root/usr" "$(sed -n 's/^Exec=//p' "$tmp/root/usr/share/applications/kelvoran.desktop")" \
  "$tmp" "$libdir"
echo "$(basename "$deb"): control fields, contents, copyright, changelog, lintian, a whole design and the window from the unpacked tree: ok"
