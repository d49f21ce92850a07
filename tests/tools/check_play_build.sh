#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the play command, tools/run.sh, as it is, on a scratch copy of the
# source tree, and checks that what it builds before starting the game is
# the program and its card picture library with what they need, and no
# test or benchmark program.
#
# The copy is a folder of links to the source tree's entries, so that the
# play command configures a build folder of its own there, the way it
# configures build/. On the command's PATH:
#  - cmake configures for real, but every build it is asked for is a dry
#    run of make, which lists the commands of the targets it would make
#    without compiling anything;
#  - apt-get only notes what it was asked to install (sudo runs what it is
#    given), so the check never installs anything;
# and build/tarvola is a stand-in that notes that the game was started.
#
# Usage: check_play_build.sh <source-folder> <scratch-folder> <cmake>
set -uo pipefail

source=$1
scratch=$2
real_cmake=$3
tree=$scratch/tree
bin=$scratch/bin
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$tree" "$bin"
for entry in "$source"/* "$source"/.[!.]*; do
  [ -e "$entry" ] || continue
  case ${entry##*/} in
    .git | build | build-*) ;;
    *) ln -s "$entry" "$tree/${entry##*/}" ;;
  esac
done

cat >"$bin/cmake" <<SHIM
#!/usr/bin/env bash
if [ "\${1-}" = --build ]; then
  printf '%s\n' "cmake \$*" >>"$scratch/builds.log"
  # make -n lists the commands; -i goes on past the sources that only a
  # real build generates (the Qt meta-object code, the card pictures).
  case " \$* " in *' -- '*) ;; *) set -- "\$@" -- ;; esac
  exec "$real_cmake" "\$@" -n -i >>"$scratch/dry-run.log" 2>&1
fi
exec "$real_cmake" "\$@"
SHIM
cat >"$bin/apt-get" <<SHIM
#!/bin/sh
echo "apt-get \$*" >>"$scratch/apt-get.log"
SHIM
cat >"$bin/sudo" <<'SHIM'
#!/bin/sh
exec "$@"
SHIM
mkdir -p "$tree/build"
cat >"$tree/build/tarvola" <<SHIM
#!/bin/sh
echo started >"$scratch/started"
SHIM
chmod +x "$bin"/* "$tree/build/tarvola"

# Makefiles whatever the caller's default: the targets a build makes are
# the same with every generator, and make's dry run lists them all.
PATH=$bin:$PATH CMAKE_GENERATOR="Unix Makefiles" "$tree/tools/run.sh" >"$scratch/run.log" 2>&1
status=$?
if [ $status -ne 0 ]; then
  cat "$scratch/run.log" >&2
  fail "tools/run.sh exited with $status"
fi
[ -f "$scratch/apt-get.log" ] && echo "note: the play command asked apt-get for: $(cat "$scratch/apt-get.log")"
[ -f "$scratch/started" ] || fail "tools/run.sh did not start build/tarvola"
if [ ! -s "$scratch/builds.log" ]; then
  fail "tools/run.sh built nothing before starting the game"
  exit 1
fi
echo "the play command's builds:"
sed 's/^/  /' "$scratch/builds.log"

# The targets the build would make: each has a folder <name>.dir of its
# own, which the dry run names in the commands it lists.
mapfile -t built < <(grep -oE 'CMakeFiles/[A-Za-z0-9_.+-]+\.dir' "$scratch/dry-run.log" |
                     sed 's#^CMakeFiles/##; s#\.dir$##' | sort -u)
# The test and benchmark targets of the same configuration.
mapfile -t test_targets < <(find "$tree/build/tests" "$tree/build/bench" -type d -path '*/CMakeFiles/*.dir' \
                              2>/dev/null | sed 's#.*/##; s#\.dir$##' | sort -u)

[ ${#test_targets[@]} -gt 0 ] ||
  fail "the play command's build folder is configured without tests, so there is nothing to tell apart"
for name in tarvola qivres1; do
  printf '%s\n' "${built[@]}" | grep -qx "$name" || fail "the play command does not build $name"
done
mapfile -t wrong < <(comm -12 <(printf '%s\n' "${built[@]}") <(printf '%s\n' "${test_targets[@]}"))
[ ${#wrong[@]} -eq 0 ] ||
  fail "the play command builds ${#wrong[@]} test or benchmark targets: ${wrong[*]}"

echo "the play command builds ${#built[@]} targets: ${built[*]}"
[ $failures -eq 0 ] || exit 1
