#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's figures, measured from outside on a virtual X server with a
# window manager (Xvfb 1280 x 1024 and openbox), against a bare Qt main
# window (bench/figures/bare_window.cpp: menu bar, status bar, maximised):
#
#  start-up    process start to the first window of the process being mapped
#              on the screen, and to its first picture reaching the screen
#              (bench/figures/map_probe.cpp: it starts the program itself,
#              watches the root window for the map of a window carrying the
#              process's _NET_WM_PID, then samples the screen's centre every
#              millisecond until it changes). The two programs start in
#              alternation, the order swapped every round, after one
#              discarded warm-up start each.
#  memory      VmHWM (peak resident set) from /proc/PID/status two seconds
#              after the window was mapped, when the first idle moment (which
#              loads the card picture library) has passed; with a breakdown
#              of the resident memory by mapping from /proc/PID/smaps.
#  idle        processor time of the real program over 10 s with a dealt
#              game waiting for the player ("&New game" chosen with xdotool),
#              against the same window with no game; and the same from the
#              game2_idle_cpu harness (getrusage inside the process).
#  drawing     the window benchmarks of game2_bench (Qt's offscreen
#              platform): full repaint of a dealt table with large cards, one
#              card flight to a Pile with the waits between its frames at
#              zero (each step a tick of the flight's timer), one pass of the
#              game loop with nothing to do; the flight once more on the X
#              server, where every step is shown on the display at once.
#
# The program runs with a settings folder of its own (XDG_CONFIG_HOME) whose
# settings file chooses the card size; its first start writes the defaults.
#
# Usage: bench/figures.sh [--scale S] [--cards large|small] [BUILD_DIR] [ROUNDS]
#   --scale S  screen scale, QT_SCALE_FACTOR for every program measured, on
#              an X screen S times as large (2560 x 2048 for 2); default 1
#   --cards    card size of the program and the benchmarks; default large
#   BUILD_DIR  build folder with tarvola, bare_window, map_probe,
#              game2_idle_cpu and game2_bench (default: build)
#   ROUNDS     start-ups of each program (default: 10)
# Needs Xvfb, openbox, xdotool, xprop and ImageMagick (import, convert).
set -euo pipefail
export LC_ALL=C

usage() { echo "usage: bench/figures.sh [--scale S] [--cards large|small] [BUILD_DIR] [ROUNDS]" >&2; exit 2; }
scale=1
cards=large
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) [ $# -ge 2 ] || usage; scale=$2; shift 2 ;;
    --scale=*) scale=${1#*=}; shift ;;
    --cards) [ $# -ge 2 ] || usage; cards=$2; shift 2 ;;
    --cards=*) cards=${1#*=}; shift ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
awk -v s="$scale" 'BEGIN { exit !(s ~ /^[0-9]+(\.[0-9]+)?$/ && s >= 1 && s <= 4) }' ||
  { echo "figures: the scale is a number from 1 to 4, not $scale" >&2; exit 2; }
case "$cards" in
  large) card_arg=0 orig_card_size=0 ;;
  small) card_arg=1 orig_card_size=1 ;;
  *) echo "figures: cards are large or small, not $cards" >&2; exit 2 ;;
esac
# The screen grows with the scale, so that the window has the same room in
# points; every program measured draws at the scale.
screen_width=$(awk -v s="$scale" 'BEGIN { printf "%d", 1280 * s + 0.5 }')
screen_height=$(awk -v s="$scale" 'BEGIN { printf "%d", 1024 * s + 0.5 }')
# Device pixels from screen points.
px() { awk -v s="$scale" -v v="$1" 'BEGIN { printf "%d", v * s + 0.5 }'; }
[ "$scale" = 1 ] || export QT_SCALE_FACTOR="$scale"

build=$(cd "${1:-build}" && pwd)
rounds=${2:-10}
settle=2
idle_seconds=10

for tool in Xvfb openbox xdotool xprop import convert; do
  command -v "$tool" >/dev/null || { echo "figures: $tool is missing" >&2; exit 1; }
done
for program in tarvola bare_window map_probe game2_idle_cpu game2_bench; do
  [ -x "$build/$program" ] || { echo "figures: $build/$program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# ---- the X server, the window manager, a settings folder ----
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -br -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
exec 3>&-
export DISPLAY=":$(cat "$work/display")"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

# Waits until process $1 has gone.
gone() { while [ -e "/proc/$1" ]; do sleep 0.02; done; }

# Starts $1 through map_probe; sets probe_pid, probe_mapped, probe_painted.
probe() {
  "$build/map_probe" "$build/$1" >"$work/probe.txt" 2>/dev/null
  local line
  line=$(cat "$work/probe.txt")
  probe_pid=$(sed -n 's/.*pid=\([0-9]*\).*/\1/p' <<<"$line")
  probe_mapped=$(sed -n 's/.*mapped_ms=\([-0-9.]*\).*/\1/p' <<<"$line")
  probe_painted=$(sed -n 's/.*painted_ms=\([-0-9.]*\).*/\1/p' <<<"$line")
  [ -n "$probe_pid" ] || { echo "figures: map_probe failed for $1: $line" >&2; exit 1; }
}

stop() { kill "$1" 2>/dev/null || true; gone "$1"; }

status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# ---- first start: the settings file with its defaults, then the card size ----
probe tarvola
sleep "$settle"
stop "$probe_pid"
ini="$XDG_CONFIG_HOME/Projects/Zuvuvoz2.0.ini"
grep -q '^OrigCardSize=' "$ini" || { echo "figures: no OrigCardSize in $ini" >&2; exit 1; }
sed -i "s/^OrigCardSize=.*/OrigCardSize=$orig_card_size/" "$ini"
probe bare_window
sleep "$settle"
stop "$probe_pid"

# ---- start-up and memory, in alternation ----
: >"$work/tarvola.txt"
: >"$work/bare_window.txt"
for round in $(seq "$rounds"); do
  order="tarvola bare_window"
  [ $((round % 2)) -eq 0 ] && order="bare_window tarvola"
  for program in $order; do
    probe "$program"
    sleep "$settle"
    echo "$probe_mapped $probe_painted $(status_kb "$probe_pid" VmHWM) $(status_kb "$probe_pid" VmRSS)" >>"$work/$program.txt"
    [ "$round" -eq 1 ] && cp "/proc/$probe_pid/smaps" "$work/$program.smaps"
    stop "$probe_pid"
  done
done

column_median() { awk -v c="$2" '{ print $c }' "$work/$1.txt" | median; }
t_mapped=$(column_median tarvola 1); b_mapped=$(column_median bare_window 1)
t_painted=$(column_median tarvola 2); b_painted=$(column_median bare_window 2)
t_hwm=$(column_median tarvola 3); b_hwm=$(column_median bare_window 3)
t_rss=$(column_median tarvola 4); b_rss=$(column_median bare_window 4)

# ---- where the resident memory goes (first round) ----
breakdown() {
  awk -v program="$2" '
    /^[0-9a-f]+-[0-9a-f]+ / {
      path = (NF >= 6) ? $6 : ""
      if (path == "") kind = "anonymous (images, heap above 128 kB blocks, ...)"
      else if (path == "[heap]") kind = "[heap]"
      else if (path ~ /^\[/) kind = "stack, vdso and the like"
      else if (path ~ /qivres1\.dll$/) kind = "card picture library qivres1.dll"
      else if (path ~ "/" program "$") kind = "the program itself"
      else if (path ~ /libQt6/) kind = "Qt libraries"
      else if (path ~ /\.so/) kind = "other shared libraries"
      else if (path ~ /fonts|fontconfig/) kind = "fonts and font caches"
      else kind = "other files"
      next
    }
    $1 == "Rss:" { rss[kind] += $2 }
    END { for (k in rss) printf "%s\t%d\n", k, rss[k] }' "$1"
}
big_anonymous() {
  awk '
    function hex(h,    i, v) { v = 0; for (i = 1; i <= length(h); ++i) v = v * 16 + index("0123456789abcdef", substr(h, i, 1)) - 1; return v }
    /^[0-9a-f]+-[0-9a-f]+ / { split($1, a, "-"); size = (hex(a[2]) - hex(a[1])) / 1024; anon = (NF < 6); next }
    $1 == "Rss:" && anon && $2 >= 1024 { printf "    anonymous mapping of %6d kB, %6d kB resident\n", size, $2 }' "$1"
}
breakdown "$work/tarvola.smaps" tarvola | sort >"$work/t.break"
breakdown "$work/bare_window.smaps" bare_window | sort >"$work/b.break"

# ---- the real program waiting for the player (xdotool) ----
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ticks_per_second=$(getconf CLK_TCK)
# Mean brightness of a patch where Column 1's cards lie once dealt.
column_patch() {
  import -window root -crop "$(px 100)x$(px 120)+$(px 20)+$(px 300)" +repage miff:- 2>/dev/null | convert - -format '%[fx:mean]' info:
}
probe tarvola
sleep "$settle"
real_pid=$probe_pid
before_deal=$(column_patch)
start=$(cpu_ticks "$real_pid"); sleep "$idle_seconds"; end=$(cpu_ticks "$real_pid")
real_nogame=$(awk -v t=$((end - start)) -v hz="$ticks_per_second" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
window=$(xdotool search --pid "$real_pid" --onlyvisible --name 'Tarvola' | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key alt+g
sleep 0.3
xdotool key n
sleep "$settle"
after_deal=$(column_patch)
dealt=$(awk -v a="$before_deal" -v b="$after_deal" 'BEGIN { print (b > a + 0.2) ? "yes" : "no" }')
start=$(cpu_ticks "$real_pid"); sleep "$idle_seconds"; end=$(cpu_ticks "$real_pid")
real_game=$(awk -v t=$((end - start)) -v hz="$ticks_per_second" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
stop "$real_pid"

# ---- the same from inside the process (getrusage), two runs each ----
: >"$work/idle.txt"
for mode in game nogame game nogame; do
  "$build/game2_idle_cpu" "$mode" "$idle_seconds" "$cards" >>"$work/idle.txt" 2>"$work/images.txt"
done
idle_percent() { grep "^$1 " "$work/idle.txt" | sed -n 's/.*percent_of_one_core=\([0-9.]*\).*/\1/p' | median; }
harness_game=$(idle_percent game)
harness_nogame=$(idle_percent nogame)
harness_dealt=$(grep -c '^game .*dealt=yes' "$work/idle.txt" || true)

# ---- the window benchmarks ----
"$build/game2_bench" --benchmark_filter="BM_FullRepaint/$card_arg|BM_CardFlight/$card_arg|BM_GameLoopIdlePass" \
  --benchmark_repetitions=10 --benchmark_report_aggregates_only=true --benchmark_format=csv \
  >"$work/bench.csv" 2>/dev/null
bench_median() { # name, column (3 real time, 4 cpu time), unit us
  awk -F, -v n="\"$1_median\"" '$1 == n { print $0 }' "$work/bench.csv"
}
repaint_line=$(bench_median "BM_FullRepaint/$card_arg")
repaint_ms=$(awk -F, '{ printf "%.2f", $3 / 1000 }' <<<"$repaint_line")
repaint_cpu_ms=$(awk -F, '{ printf "%.2f", $4 / 1000 }' <<<"$repaint_line")
flight_header=$(grep '^name' "$work/bench.csv")
flight_line=$(bench_median "BM_CardFlight/$card_arg")
counter() { # header, line, counter name
  awk -F, -v h="$1" -v name="$3" 'BEGIN { n = split(h, cols, ","); for (i = 1; i <= n; ++i) gsub(/"/, "", cols[i]) } { for (i = 1; i <= n; ++i) if (cols[i] == name) print $i }' <<<"$2"
}
step_us=$(counter "$flight_header" "$flight_line" step_us)
median_us=$(counter "$flight_header" "$flight_line" step_median_us)
slowest_us=$(counter "$flight_header" "$flight_line" slowest_step_us)
slowest_cpu_us=$(counter "$flight_header" "$flight_line" slowest_step_cpu_us)
p99_us=$(counter "$flight_header" "$flight_line" step_p99_us)
flight_us=$(awk -F, '{ printf "%.0f", $3 }' <<<"$flight_line")
pass_us=$(bench_median BM_GameLoopIdlePass/events:0 | awk -F, '{ printf "%.2f", $3 }')
# The flight once more on the X server, where each step reaches the display.
QT_QPA_PLATFORM=xcb "$build/game2_bench" --benchmark_filter="BM_CardFlight/$card_arg" \
  --benchmark_repetitions=10 --benchmark_report_aggregates_only=true --benchmark_format=csv \
  >"$work/bench_x.csv" 2>/dev/null
x_flight_line=$(awk -F, -v n="\"BM_CardFlight/${card_arg}_median\"" '$1 == n' "$work/bench_x.csv")
x_step_us=$(counter "$(grep '^name' "$work/bench_x.csv")" "$x_flight_line" step_us)
x_median_us=$(counter "$(grep '^name' "$work/bench_x.csv")" "$x_flight_line" step_median_us)
x_slowest_cpu_us=$(counter "$(grep '^name' "$work/bench_x.csv")" "$x_flight_line" slowest_step_cpu_us)
x_slowest_us=$(counter "$(grep '^name' "$work/bench_x.csv")" "$x_flight_line" slowest_step_us)
x_p99_us=$(counter "$(grep '^name' "$work/bench_x.csv")" "$x_flight_line" step_p99_us)
pass_events_us=$(bench_median BM_GameLoopIdlePass/events:1 | awk -F, '{ printf "%.2f", $3 }')

# ---- report ----
echo "Figures at scale $scale on a ${screen_width} x ${screen_height} screen, $cards cards ($rounds start-ups each, medians; load average $(cut -d' ' -f1-3 /proc/loadavg))"
echo
printf '%-44s %10s %10s %7s %s\n' "" tarvola bare ratio target
printf '%-44s %10s %10s %7s %s\n' "start-up to window mapped (ms)" "$t_mapped" "$b_mapped" "$(ratio "$t_mapped" "$b_mapped")" "<= 1.25"
printf '%-44s %10s %10s %7s %s\n' "start-up to first picture on screen (ms)" "$t_painted" "$b_painted" "$(ratio "$t_painted" "$b_painted")" ""
printf '%-44s %10s %10s %7s %s\n' "peak resident memory VmHWM (kB)" "$t_hwm" "$b_hwm" "$(ratio "$t_hwm" "$b_hwm")" "<= 1.4"
printf '%-44s %10s %10s %7s %s\n' "resident memory VmRSS (kB)" "$t_rss" "$b_rss" "$(ratio "$t_rss" "$b_rss")" ""
echo
echo "Resident memory by mapping, first round (kB):"
join -t $'\t' -a1 -a2 -e 0 -o 0,1.2,2.2 "$work/t.break" "$work/b.break" |
  awk -F'\t' '{ printf "  %-52s %8d %8d %+8d\n", $1, $2, $3, $2 - $3 }'
echo "  tarvola's anonymous mappings of 1 MB or more:"
big_anonymous "$work/tarvola.smaps"
echo "  bare window's:"
big_anonymous "$work/bare_window.smaps"
echo "  tarvola's off-screen images (from game2_idle_cpu, same screen and settings):"
grep '^image ' "$work/images.txt" | sed 's/^image /    /'
echo
echo "Processor time waiting for the player over ${idle_seconds} s (% of one core; target <= 1 % and alike):"
echo "  real program, game dealt with xdotool:   $real_game %   (dealt: $dealt)"
echo "  real program, no game:                   $real_nogame %"
echo "  game2_idle_cpu, game dealt:              $harness_game %   (dealt in $harness_dealt of 2 runs)"
echo "  game2_idle_cpu, no game:                 $harness_nogame %"
echo
echo "Window benchmarks (offscreen platform, medians of 10):"
echo "  full repaint, dealt table, $cards cards:  $repaint_ms ms wall, $repaint_cpu_ms ms processor (target <= 4 ms)"
echo "  card flight to a Pile, $cards cards:      $flight_us us per flight, $step_us us per step (median $median_us us), 99 % within $p99_us us, slowest $slowest_us us ($slowest_cpu_us us of processor time) (target < 1000 us per step)"
echo "  the same flight on the X server:         $x_step_us us per step (median $x_median_us us), 99 % within $x_p99_us us, slowest $x_slowest_us us ($x_slowest_cpu_us us of processor time)"
echo "  game loop pass with nothing to do:       $pass_us us alone, $pass_events_us us with event handling"
