#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder, as `cpack -G DEB` does
# there, but into a scratch folder, and checks it:
#  - Debian's package checker, lintian, reports no error and no warning;
#  - the games layout: the program in /usr/games and nowhere else, the menu
#    entry starting it from there, and the card picture library inside the
#    package in the folder the program looks in, relative to its own;
#  - the documents: the copyright file, the changelog of the package's
#    version and the manual page, which man renders without a warning;
#  - no maintainer scripts: nothing is to be done at install or removal.
#
# Usage: check_package.sh <build-folder> <scratch-folder> <app-id> <cpack> <library-folder-from-program>
# Exits 77 (skipped) when lintian is not installed.
set -uo pipefail

build=$1
scratch=$2
id=$3
cpack=$4
library_from_program=$5
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! command -v lintian >/dev/null; then
  echo "skipped: lintian is not installed (tools/setup.sh installs it)"
  exit 77
fi

rm -rf "$scratch"
mkdir -p "$scratch"
# -B puts the package and CPack's staging folder in the scratch folder, so
# the build folder is left as it was.
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack -G DEB" >&2
  exit 1
fi
packages=("$scratch"/out/*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
  echo "FAIL: cpack made ${#packages[@]} packages, expected one: ${packages[*]}" >&2
  exit 1
fi
deb=${packages[0]}

# Debian's own checks. Overridden tags (packaging/lintian-overrides) are
# not reported.
lintian --info "$deb" >"$scratch/lintian.log" 2>&1
if grep -q '^[EW]: ' "$scratch/lintian.log"; then
  fail "lintian reports errors or warnings:"
  grep '^[EW]: ' "$scratch/lintian.log" >&2
fi
if grep -q '^running lintian failed\|^internal error' "$scratch/lintian.log"; then
  fail "lintian did not finish:"
  cat "$scratch/lintian.log" >&2
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb" >&2; exit 1; }
dpkg-deb -e "$deb" "$scratch/control" || { echo "FAIL: dpkg-deb -e $deb" >&2; exit 1; }
field() { sed -n "s/^$1: //p" "$scratch/control/control"; }

# The games layout.
program=$root/usr/games/tarvola
[ -f "$program" ] && [ -x "$program" ] || fail "/usr/games/tarvola is missing or not executable"
others=$(cd "$root" && find . -name tarvola -type f -perm -u+x ! -path ./usr/games/tarvola)
[ -z "$others" ] || fail "the program is also at: $others"
[ "$(field Section)" = games ] || fail "Section: $(field Section), expected games"
entry=$root/usr/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry" 2>/dev/null)
[ "${exec_line%% *}" = /usr/games/tarvola ] || fail "the menu entry says Exec=$exec_line, expected /usr/games/tarvola"
library=""
[ -f "$root/usr/games/$library_from_program/qivres1.dll" ] &&
  library=$(realpath -m "$root/usr/games/$library_from_program/qivres1.dll")
[ -n "$library" ] || fail "qivres1.dll is not in the package where the program looks for it (/usr/games/$library_from_program)"
case $library in
  "$root"/usr/lib/*/*) ;;
  *) [ -z "$library" ] || fail "qivres1.dll lies at ${library#$root}, not in a folder of its own under /usr/lib" ;;
esac
if [ -n "$library" ] && ! readelf -d "$library" | grep -q 'NEEDED.*\[libc\.so'; then
  fail "qivres1.dll does not name the C library"
fi
for script in preinst postinst prerm postrm; do
  [ ! -e "$scratch/control/$script" ] || fail "the package has a $script script: $(cat "$scratch/control/$script")"
done

# The documents.
docs=$root/usr/share/doc/tarvola
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$docs/copyright" 2>/dev/null ||
  fail "/usr/share/doc/tarvola/copyright is missing or not in the machine-readable format"
grep -q '^License: GPL-3+$' "$docs/copyright" 2>/dev/null || fail "the copyright file names no GPL-3+ licence"
first_entry=$(zcat "$docs/changelog.Debian.gz" 2>/dev/null | head -n 1)
[ "$first_entry" = "tarvola ($(field Version)) unstable; urgency=medium" ] ||
  fail "the changelog starts '$first_entry', not with version $(field Version)"
page=$root/usr/share/man/man6/tarvola.6.gz
if [ ! -f "$page" ]; then
  fail "/usr/share/man/man6/tarvola.6.gz is missing"
elif command -v man >/dev/null; then
  # As lintian runs it: any message of man or groff is a fault of the page.
  messages=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$messages" ] || fail "man reports on tarvola(6): $messages"
  for option in --deal --solve --limit --jobs --help --version; do
    MANWIDTH=200 man -l "$page" 2>/dev/null | grep -q -- "$option" || fail "tarvola(6) does not describe $option"
  done
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; lintian's report: $scratch/lintian.log" >&2
  exit 1
fi
echo "package $(basename "$deb") checked: lintian reports no error and no warning"
