#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a scratch prefix and checks what a desktop user's
# system relies on:
#  - bin/tarvola, and the card picture library in the folder the installed
#    program looks in, relative to its own (the program, started from an
#    unrelated current directory, really loads it from there), and never
#    from anywhere else: a library planted in the current directory, or in
#    a folder LD_LIBRARY_PATH names, never runs;
#  - the desktop entry and the AppStream metainfo pass their validators and
#    agree with each other, with the program and with the icon's name;
#  - the icon: the SVG picture and a PNG picture of each size, 256 among
#    them, each as large as its folder says;
#  - the manual page, compressed, which man renders without a warning, and
#    the copyright file; none of the Debian package's own files (the
#    program in games/, its changelog, its checker overrides).
#
# Usage: check_install.sh <build-folder> <scratch-folder> <app-id> <version>
#          <library-folder-from-program> <planted-library>
# Exits 77 (skipped) when everything could be checked but a validator is
# not installed.
set -uo pipefail

build=$1
scratch=$2
id=$3
version=$4
library_from_program=$5
planted=$6
prefix=$scratch/prefix
failures=0
missing_tools=()

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

# The program and its library.
program=$prefix/bin/tarvola
[ -f "$program" ] && [ -x "$program" ] || fail "bin/tarvola is missing or not executable"

library=$prefix/bin/$library_from_program/qivres1.dll
[ -f "$library" ] || fail "qivres1.dll is not in bin/$library_from_program, where the program looks for it"
[ ! -e "$prefix/bin/qivres1.dll" ] || fail "qivres1.dll lies in bin/"

# Start the installed program from a folder that holds a planted library,
# with LD_LIBRARY_PATH naming that folder too, and watch the loader: the
# installed library is loaded, and the planted one never runs.
if [ -f "$library" ] && [ -x "$program" ]; then
  mkdir -p "$scratch/elsewhere" "$scratch/config"
  cp "$planted" "$scratch/elsewhere/qivres1.dll"
  mark=$scratch/planted-ran
  rm -f "$mark"
  loader_log=$scratch/loader.log
  (cd "$scratch/elsewhere" &&
    exec env LD_DEBUG=libs LD_DEBUG_OUTPUT="$loader_log" QT_QPA_PLATFORM=offscreen TARVOLA_PLANTED_MARK="$mark" \
      LD_LIBRARY_PATH="$scratch/elsewhere" XDG_CONFIG_HOME="$scratch/config" timeout 60 "$program" \
      >"$scratch/program.log" 2>&1) &
  runner=$!
  expected=$(realpath "$library")
  loaded=""
  for _ in $(seq 1 300); do
    while read -r opened; do
      [ "$(realpath -m "$opened")" = "$expected" ] && loaded=$opened
    done < <(cat "$loader_log".* 2>/dev/null | sed -n 's/.*calling init: \(.*qivres1\.dll\)$/\1/p')
    [ -n "$loaded" ] && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.2
  done
  kill "$runner" 2>/dev/null
  wait "$runner" 2>/dev/null
  if [ -z "$loaded" ]; then
    fail "the installed program did not load $library"
    cat "$scratch/program.log" >&2
    grep -h "qivres1" "$loader_log".* >&2 2>/dev/null
  fi
  [ ! -e "$mark" ] || fail "the library planted in the current directory ran inside the installed program"
  if grep -h "calling init: .*elsewhere/qivres1\.dll" "$loader_log".* >/dev/null 2>&1; then
    fail "the installed program loaded the planted library"
  fi
fi

# The desktop entry.
entry=$prefix/share/applications/$id.desktop
if [ ! -f "$entry" ]; then
  fail "share/applications/$id.desktop is missing"
else
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
  else
    missing_tools+=(desktop-file-validate)
  fi
  key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
  exec_command=$(key Exec)
  exec_command=${exec_command%% *}
  [ -x "$prefix/bin/$exec_command" ] || fail "Exec=$exec_command is not an installed program"
  [ "$(key Icon)" = "$id" ] || fail "Icon=$(key Icon), expected $id"
  grep -qx 'Categories=\(.*;\)\?Game;\(.*;\)\?CardGame;\(.*;\)\?' "$entry" ||
    fail "the desktop entry is not in Game and CardGame"
fi

# The AppStream metainfo.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ ! -f "$metainfo" ]; then
  fail "share/metainfo/$id.metainfo.xml is missing"
else
  if command -v appstreamcli >/dev/null; then
    # Nothing above a pedantic remark (P:).
    report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)
    status=$?
    if [ "$status" -ne 0 ] || grep -q '^[EWI]: ' <<<"$report"; then
      fail "appstreamcli validate --pedantic $metainfo:"
      echo "$report" >&2
    fi
  else
    missing_tools+=(appstreamcli)
  fi
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
  [ "$launchable" = "$id.desktop" ] && [ -f "$prefix/share/applications/$launchable" ] ||
    fail "launchable '$launchable' is not the installed desktop entry $id.desktop"
  [ "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")" = "$id" ] || fail "metainfo id is not $id"
  stock_icon=$(sed -n 's:.*<icon type="stock">\(.*\)</icon>.*:\1:p' "$metainfo")
  [ "$stock_icon" = "$id" ] || fail "metainfo icon '$stock_icon' is not $id"
  grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo does not name the project's licence GPL-3.0-or-later"
  grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "the metainfo has no OARS content rating"
  # The game is played with the mouse or with the keyboard alone.
  for control in pointing keyboard; do
    grep -q "<control>$control</control>" "$metainfo" || fail "the metainfo does not list the $control control"
  done
  newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
  [ "$newest" = "$version" ] || fail "newest release in the metainfo is '$newest', the project is $version"
fi

# The icon.
icons=$prefix/share/icons/hicolor
svg=$icons/scalable/apps/$id.svg
if [ ! -f "$svg" ]; then
  fail "scalable/apps/$id.svg is missing"
else
  grep -q '<svg [^>]*width="256" height="256" viewBox="0 0 256 256"' "$svg" ||
    fail "the SVG icon is not a 256 x 256 picture"
  grep -q '<path d="M ' "$svg" || fail "the SVG icon draws nothing"
  tail -n 1 "$svg" | grep -q '^</svg>$' || fail "the SVG icon is not complete"
  if command -v xmllint >/dev/null; then
    xmllint --noout "$svg" || fail "the SVG icon is not well-formed XML"
  fi
fi

png_size() { # width x height from the PNG header, or nothing
  local bytes
  bytes=$(od -An -tu1 -N24 "$1" | tr -s ' \n' ' ')
  read -r -a b <<<"$bytes"
  [ "${#b[@]}" -eq 24 ] || return
  [ "${b[0]} ${b[1]} ${b[2]} ${b[3]}" = "137 80 78 71" ] || return
  echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}
[ -f "$icons/256x256/apps/$id.png" ] || fail "256x256/apps/$id.png is missing"
pngs=0
for png in "$icons"/*/apps/"$id".png; do
  [ -f "$png" ] || continue
  pngs=$((pngs + 1))
  folder=$(basename "$(dirname "$(dirname "$png")")")
  size=$(png_size "$png")
  [ "$size" = "$folder" ] || fail "$folder/apps/$id.png is ${size:-not a PNG picture}"
done
[ "$pngs" -gt 0 ] || fail "no PNG icon installed"

# The manual page and the documents.
page=$prefix/share/man/man6/tarvola.6.gz
if [ ! -f "$page" ]; then
  fail "share/man/man6/tarvola.6.gz is missing"
elif ! gzip -t "$page" 2>/dev/null; then
  fail "share/man/man6/tarvola.6.gz is not gzip-compressed"
elif command -v man >/dev/null; then
  # As Debian's package checker runs it: any message is a fault of the page.
  messages=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$messages" ] || fail "man reports on tarvola(6): $messages"
else
  missing_tools+=(man)
fi
[ -f "$prefix/share/doc/tarvola/copyright" ] || fail "share/doc/tarvola/copyright is missing"
for packaged in games share/doc/tarvola/changelog.Debian.gz share/lintian; do
  [ ! -e "$prefix/$packaged" ] || fail "$packaged belongs to the Debian package only"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
if [ ${#missing_tools[@]} -gt 0 ]; then
  echo "skipped: not installed: ${missing_tools[*]} (tools/setup.sh installs them)"
  exit 77
fi
echo "installed layout checked in $prefix"
