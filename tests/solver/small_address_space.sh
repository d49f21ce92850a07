#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The census in a small address space (ulimit -v), as a process.
#
#   small_address_space.sh PROGRAM searches
#     64 searches at once with a 192 MiB limit each, in far less address
#     space than that: searches whose tables cannot grow answer
#     "unknown (memory)", and the census still writes a line for every
#     deal and ends with status 0.
#   small_address_space.sh PROGRAM threads
#     1024 worker threads, whose stacks cannot all be had: a message on
#     standard error, nothing on standard output, status 2.
set -uo pipefail
program=$1
mode=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- standard output:" >&2; head -n 70 "$out" >&2
  echo "--- standard error:" >&2; cat "$err" >&2
  exit 1
}

first=1000
last=1063
case $mode in
searches)
  # Small thread stacks and one malloc arena, so that the threads start
  # and the address space left goes to the searches. The space the program
  # needs to start differs a little from build to build: the limit rises
  # until all 64 threads start, and the first run that starts them is
  # judged.
  for limit in 90000 100000 110000 120000 130000; do
    (export MALLOC_ARENA_MAX=1; ulimit -s 256; ulimit -v "$limit"
     exec "$program" --solve "$first-$last" --limit 1000 --jobs 64 --memory 65536) >"$out" 2>"$err"
    status=$?
    if [ "$status" -eq 2 ] && grep -q "cannot start worker thread" "$err"; then
      continue
    fi
    [ "$status" -eq 0 ] || fail "status $status at ulimit -v $limit"
    [ ! -s "$err" ] || fail "a message on standard error at ulimit -v $limit"
    deal=$first
    while IFS= read -r line; do
      if [ "$deal" -le "$last" ]; then
        case $line in
        "$deal won "*|"$deal lost"|"$deal unknown (time)"|"$deal unknown (memory)") ;;
        *) fail "line for deal $deal: $line" ;;
        esac
      else
        [[ $line =~ ^won\ [0-9]+,\ lost\ [0-9]+,\ unknown\ [0-9]+\;\ total\ time ]] || fail "summary: $line"
      fi
      deal=$((deal + 1))
    done <"$out"
    [ "$deal" -eq $((last + 2)) ] || fail "$((deal - first)) lines for $((last - first + 1)) deals and a summary"
    grep -q " unknown (memory)$" "$out" || fail "no search ran out of memory at ulimit -v $limit"
    echo "ulimit -v $limit: $(grep -c ' unknown (memory)$' "$out") of $((last - first + 1)) deals out of memory"
    exit 0
  done
  fail "the threads did not start at any limit tried"
  ;;
threads)
  # 1024 stacks of 8 MiB in 1 GB.
  (ulimit -s 8192; ulimit -v 1000000; exec "$program" --solve "$first-$last" --jobs 1024) >"$out" 2>"$err"
  status=$?
  [ "$status" -eq 2 ] || fail "status $status"
  [ ! -s "$out" ] || fail "output written"
  grep -q "^tarvola: cannot start worker thread [0-9]* of 1024: " "$err" || fail "no message"
  exit 0
  ;;
esac
echo "usage: $0 PROGRAM searches|threads" >&2
exit 2
