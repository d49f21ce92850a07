#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks tools/add-spdx.sh on a small scratch repository of made-up files,
# one of each kind it must handle or leave alone, and compares every file
# with what it must hold afterwards, byte for byte:
#  - --check lists exactly the files without the header and exits 1, and
#    changes nothing;
#  - a run adds the header in the right place, keeps #! lines first and the
#    files' modes, and leaves other files, ignored files, files that have
#    the header and a header of another licence as they are;
#  - a second run changes nothing, and --check then passes.
#
# Usage: check_spdx.sh <add-spdx.sh> <scratch-folder>
set -uo pipefail

tool=$1
scratch=$2
repo=$scratch/repo
expected=$scratch/expected
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$repo" "$expected"
git -C "$repo" init -q || exit 1

cpp='// SPDX-License-Identifier: GPL-3.0-or-later'
hash='# SPDX-License-Identifier: GPL-3.0-or-later'

# Each case: a file, what it holds before, and what it must hold after
# (the same text when the tool must leave it alone).
cases=()
add_case() { # path, before, after
  mkdir -p "$(dirname "$repo/$1")" "$(dirname "$expected/$1")"
  printf '%b' "$2" >"$repo/$1"
  printf '%b' "$3" >"$expected/$1"
  cases+=("$1")
}
add_case game/table.cpp '#include "table.h"\nint x;\n' "$cpp\n#include \"table.h\"\nint x;\n"
add_case game/table.h '// The table.\n#pragma once\n' "$cpp\n// The table.\n#pragma once\n"
add_case game/done.h "$cpp\n#pragma once\n" "$cpp\n#pragma once\n"
add_case game/empty.h '' "$cpp\n"
add_case game/no_newline.cpp 'int y;' "$cpp\nint y;"
add_case CMakeLists.txt 'project(x)\n' "$hash\nproject(x)\n"
add_case game/CMakeLists.txt 'add_library(game)\n' "$hash\nadd_library(game)\n"
add_case cmake/Rules.cmake 'set(A 1)\n' "$hash\nset(A 1)\n"
add_case tools/run.sh '#!/usr/bin/env bash\nset -e\n' "#!/usr/bin/env bash\n$hash\nset -e\n"
add_case tools/plain.sh 'echo hi\n' "$hash\necho hi\n"
add_case tools/start '#!/bin/sh\nexec true\n' "#!/bin/sh\n$hash\nexec true\n"
add_case tools/start-bash '#!/usr/bin/env bash' "#!/usr/bin/env bash\n$hash\n"
add_case tools/done.sh "#!/bin/sh\n$hash\ntrue\n" "#!/bin/sh\n$hash\ntrue\n"
add_case tools/script.py '#!/usr/bin/env python3\nprint(1)\n' '#!/usr/bin/env python3\nprint(1)\n'
add_case tools/notes '#!/usr/bin/env python3\nprint(2)\n' '#!/usr/bin/env python3\nprint(2)\n'
add_case README.md '# Title\n' '# Title\n'
add_case game/form.ui '<ui/>\n' '<ui/>\n'
add_case game/other.cpp '// SPDX-License-Identifier: MIT\nint z;\n' '// SPDX-License-Identifier: MIT\nint z;\n'
add_case build/generated.cpp 'int g;\n' 'int g;\n'
add_case .ci/run '#!/usr/bin/env bash\ntrue\n' '#!/usr/bin/env bash\ntrue\n'
add_case game/new_untracked.cpp 'int n;\n' "$cpp\nint n;\n"
chmod +x "$repo/tools/run.sh" "$repo/tools/start"
printf 'build/\n' >"$repo/.gitignore"
git -C "$repo" add -A -- . ':!game/new_untracked.cpp' || exit 1

lacking=(CMakeLists.txt cmake/Rules.cmake game/CMakeLists.txt game/empty.h game/new_untracked.cpp
         game/no_newline.cpp game/table.cpp game/table.h tools/plain.sh tools/run.sh tools/start
         tools/start-bash)

same_as_expected() { # prints the cases whose file differs from the one expected
  for file in "${cases[@]}"; do
    cmp -s "$repo/$file" "$expected/$file" || echo "$file"
  done
}

# --check lists the files without the header (and the other licence's
# file) and changes nothing.
before=$(cd "$repo" && cat -- "${cases[@]}" | md5sum)
report=$("$tool" --check "$repo" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "--check exited $status with files to list, expected 1"
listed=$(sed -n 's/^  //p' <<<"$report" | sort)
[ "$listed" = "$(printf '%s\n' "${lacking[@]}" | sort)" ] ||
  fail "--check listed: $(echo $listed); expected: ${lacking[*]}"
grep -q '^game/other.cpp: an SPDX line of another licence' <<<"$report" ||
  fail "--check did not name game/other.cpp, whose header is of another licence"
[ "$(cd "$repo" && cat -- "${cases[@]}" | md5sum)" = "$before" ] || fail "--check changed files"

# A run adds the headers; only the file of another licence makes it fail.
"$tool" "$repo" >"$scratch/first.log" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "the run exited $status beside a header of another licence, expected 1"
differing=$(same_as_expected)
[ -z "$differing" ] || fail "after the run, these files are not as expected: $differing"
for file in tools/run.sh tools/start; do
  [ -x "$repo/$file" ] || fail "$file lost its executable mode"
done
[ ! -x "$repo/tools/plain.sh" ] || fail "tools/plain.sh became executable"

# A second run and --check: nothing left to do.
rm "$repo/game/other.cpp"
"$tool" "$repo" >"$scratch/second.log" 2>&1 || fail "the second run failed: $(cat "$scratch/second.log")"
[ ! -s "$scratch/second.log" ] || fail "the second run changed something: $(cat "$scratch/second.log")"
differing=$(same_as_expected | grep -vx game/other.cpp)
[ -z "$differing" ] || fail "after the second run, these files are not as expected: $differing"
"$tool" --check "$repo" >"$scratch/check.log" 2>&1 || fail "--check fails after the run: $(cat "$scratch/check.log")"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "add-spdx.sh checked on ${#cases[@]} files"
