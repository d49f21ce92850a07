#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's one-line SPDX header into every source file of the
# tree that lacks it, and touches nothing else:
#  - C++ sources and headers (.cpp, .h): "// SPDX-..." as the first line;
#  - CMake files (CMakeLists.txt, .cmake) and shell scripts (.sh, or a
#    shell's #! line without a suffix): "# SPDX-..." as the first line, or
#    right after the #! line.
# Source files are those git tracks, and new ones it does not ignore;
# folders whose names begin with a dot are left out. Run it again and it
# changes nothing.
#
# Usage: tools/add-spdx.sh [--check] [TREE]
#   TREE     the git work tree to go through (default: this repository)
#   --check  change nothing; list the files without the header and exit 1
#            when there is any
# A file whose header place holds an SPDX line of another licence is listed
# and left as it is, and the script exits 1.
set -uo pipefail

licence=GPL-3.0-or-later
check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
tree=${1:-$(dirname "$0")/..}
if [ $# -gt 1 ] || [ "${tree#-}" != "$tree" ]; then
  echo "usage: $0 [--check] [TREE]" >&2
  exit 2
fi
cd "$tree" || exit 2
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "$tree is not a git work tree" >&2
  exit 2
fi

# The comment mark of a file's header, or nothing when it takes none.
comment_mark() {
  case ${1##*/} in
    *.cpp | *.h) echo '//' ;;
    CMakeLists.txt | *.cmake | *.sh) echo '#' ;;
    *.*) ;;
    *) head -n 1 -- "$1" 2>/dev/null | grep -Eq '^#!.*[/ ](ba|da|k|z)?sh( |$)' && echo '#' ;;
  esac
}

missing=()
foreign=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  mark=$(comment_mark "$file")
  [ -n "$mark" ] || continue
  header="$mark SPDX-License-Identifier: $licence"
  # The header's place: after a #! line, otherwise the first line.
  place=1
  [ "$mark" = '#' ] && head -n 1 -- "$file" | grep -q '^#!' && place=2
  current=$(sed -n "${place}p" -- "$file")
  [ "$current" = "$header" ] && continue
  if [[ $current == *SPDX-License-Identifier:* ]]; then
    foreign+=("$file")
    continue
  fi
  missing+=("$file")
  $check && continue
  scratch=$(mktemp) || exit 1
  {
    [ "$place" = 2 ] && printf '%s\n' "$(head -n 1 -- "$file")"
    printf '%s\n' "$header"
    tail -n "+$place" -- "$file"
  } >"$scratch" && cat "$scratch" >"$file" # cat keeps the file's mode
  status=$?
  rm -f "$scratch"
  [ "$status" -eq 0 ] || { echo "cannot write $file" >&2; exit 1; }
done < <(git ls-files -z --cached --others --exclude-standard -- . ':(exclude).*/**' ':(exclude).*')

for file in "${foreign[@]}"; do
  echo "$file: an SPDX line of another licence holds the header's place" >&2
done
if $check; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "${#missing[@]} source file(s) without the line '... SPDX-License-Identifier: $licence':" >&2
    printf '  %s\n' "${missing[@]}" >&2
    echo "tools/add-spdx.sh adds it." >&2
  fi
  [ ${#missing[@]} -eq 0 ] && [ ${#foreign[@]} -eq 0 ]
  exit
fi
[ ${#missing[@]} -eq 0 ] || printf 'header added: %s\n' "${missing[@]}"
[ ${#foreign[@]} -eq 0 ]
