#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The table read aloud by the Orca screen reader, on a real X server: plays
# the start of deal 12345 by keys and checks from Orca's debug log that every
# place the keyboard focus reached was spoken with its name, and, on the
# untouched deal, with its cards.
#
# Usage: orca_speech_test.sh PROGRAM
#
# Starts its own Xvfb (on a free display), openbox, a private D-Bus session
# with the accessibility bus, speech-dispatcher on its silent "dummy" output
# and Orca without braille, all with a private home; every process it starts
# ends with it. A display server, Orca or the program that does not start is
# a failure, never a skip.
set -uo pipefail

program=${1:?usage: $0 PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)

# The inner part runs inside the private D-Bus session.
if [ "${ORCA_TEST_INNER:-}" != 1 ]; then
  for tool in Xvfb openbox xdotool orca speech-dispatcher dbus-run-session gsettings; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
  done
  work=$(mktemp -d "${TMPDIR:-/tmp}/tarvola-orca.XXXXXX")
  xvfb_pid=
  cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if [ "${ORCA_TEST_KEEP:-}" = 1 ]; then echo "kept: $work"; else rm -rf "$work"; fi
  }
  trap cleanup EXIT
  trap 'exit 143' TERM INT HUP
  # Xvfb picks a free display itself and writes its number to fd 3.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  # The whole run is bounded; timeout ends every process of the session.
  ORCA_TEST_INNER=1 ORCA_TEST_WORK="$work" timeout -k 5 100 dbus-run-session -- bash "$here/orca_speech_test.sh" "$program"
  status=$?
  [ $status -eq 124 ] && echo "FAIL: the test ran out of time"
  exit $status
fi

work=$ORCA_TEST_WORK
pids=()
cleanup_inner() {
  # Last started, first ended; what does not end within two seconds is
  # killed.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  for _ in $(seq 20); do
    local alive=0
    for i in "${pids[@]}"; do kill -0 "$i" 2>/dev/null && alive=1; done
    [ $alive -eq 0 ] && break
    sleep 0.1
  done
  for i in "${pids[@]}"; do kill -9 "$i" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup_inner EXIT
trap 'exit 143' TERM INT HUP
fail() { echo "FAIL: $*"; exit 1; }

# Orca speaks only where the desktop asks for a screen reader.
export GSETTINGS_BACKEND=dconf
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null
gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true ||
  fail "cannot set screen-reader-enabled"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)

# speech-dispatcher with the silent "dummy" output, in a private
# configuration and socket.
speechd="$work/speechd"
mkdir -p "$speechd/conf/modules" "$speechd/log"
cat >"$speechd/conf/speechd.conf" <<CONF
LogLevel 3
LogDir "$speechd/log"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
DefaultLanguage "en"
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
speech-dispatcher -s -t 0 -C "$speechd/conf" -c unix_socket -S "$speechd/socket" -P "$speechd/pid" \
  >"$speechd/out.log" 2>&1 &
pids+=($!)
export SPEECHD_ADDRESS="unix_socket:$speechd/socket"
for _ in $(seq 50); do [ -S "$speechd/socket" ] && break; sleep 0.1; done
[ -S "$speechd/socket" ] || fail "speech-dispatcher did not start: $(cat "$speechd/out.log")"

# Orca writes its debug file through a block buffer; on a terminal it
# writes line by line, so it runs on a pseudo-terminal whose output is the
# log read here.
log="$work/orca-debug.out"
mkdir -p "$work/orca-prefs"
# Orca refuses to start while another Orca of the same user runs anywhere on
# the machine; another run's is waited for, for a while.
for _ in $(seq 300); do
  pgrep -u "$(id -u)" -x orca >/dev/null || break
  sleep 0.1
done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  fail "another Orca of this user is running (pid $(pgrep -u "$(id -u)" -x orca | tr '\n' ' '))"
fi
export ORCA_TEST_PREFS="$work/orca-prefs" ORCA_TEST_PID="$work/orca.pid"
SHELL=/bin/sh script -q -f -c 'echo $$ >"$ORCA_TEST_PID"; exec orca --disable braille --disable braille-monitor \
  -u "$ORCA_TEST_PREFS" --debug-file /dev/tty' "$log" </dev/null >"$work/orca.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$ORCA_TEST_PID" ] && break; sleep 0.1; done
[ -s "$ORCA_TEST_PID" ] || fail "Orca did not start: $(cat "$work/orca.out")"
orca_pid=$(cat "$ORCA_TEST_PID")
pids+=("$orca_pid")
# Orca says it is on once it listens.
for _ in $(seq 200); do
  grep -q "SPEECH OUTPUT" "$log" 2>/dev/null && break
  kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(tail -n 20 "$log")"
  sleep 0.1
done
grep -q "SPEECH OUTPUT" "$log" 2>/dev/null || fail "Orca did not start speaking"

QT_QPA_PLATFORM=xcb "$program" --deal 12345 >"$work/program.log" 2>&1 &
pids+=($!)
program_pid=$!
window=
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | tail -n1)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "the program's window did not show"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# What Orca spoke, one utterance a line. Waits until Orca has spoken the
# line TEXT since speech line FROM, or a few seconds went by.
speech() { tr -d '\r' <"$log" | grep -a "SPEECH OUTPUT: '" | sed "s/^.*SPEECH OUTPUT: '//; s/'{'established.*$//; s/'$//"; }
spoken_since() { speech | tail -n +"$(($1 + 1))"; }
wait_spoken() {
  local from=$1 text=$2
  for _ in $(seq 40); do
    spoken_since "$from" | grep -qxF -- "$text" && return 0
    sleep 0.1
  done
  return 1
}
lines() { speech | wc -l; }

# Orca first reads the window and the table that has the focus, then the
# place that has the table's focus.
wait_spoken 0 "Card table." || fail "Orca never read the table; it said: $(speech | tr '\n' '|')"
column1="Ace of Diamonds, 9 of Clubs, 6 of Spades, 5 of Hearts, 3 of Clubs, 8 of Hearts, Ace of Spades"
table_read=$(speech | grep -n -xF "Card table." | head -n1 | cut -d: -f1)

failures=0
unspoken=0
if ! wait_spoken "$table_read" "Column 1." || ! wait_spoken "$table_read" "$column1."; then
  echo "NOT SPOKEN as the window opened: Column 1 and its cards; Orca said: $(speech | tr '\n' '|')"
  failures=$((failures + 1))
fi
focus="Column 1" # where the table's focus starts
# Presses KEYS and checks that Orca then speaks PLACE, the place the focus
# reaches, and, where given, its CARDS.
check() { # KEYS PLACE [CARDS]
  local keys=$1 place=$2 cards=${3:-} from
  from=$(lines)
  xdotool key --delay 80 $keys
  if ! wait_spoken "$from" "$place."; then
    echo "NOT SPOKEN after key '$keys': $place; Orca said: $(spoken_since "$from" | tr '\n' '|')"
    failures=$((failures + 1))
    unspoken=$((unspoken + 1))
    # A reader that has fallen silent stays so; the run ends early.
    [ $unspoken -lt 3 ] || fail "Orca fell silent; it said: $(speech | tr '\n' '|')"
  elif [ -n "$cards" ] && ! wait_spoken "$from" "$cards."; then
    echo "CARDS NOT SPOKEN after key '$keys' for $place: $cards; Orca said: $(spoken_since "$from" | tr '\n' '|')"
    failures=$((failures + 1))
  fi
  focus=$place
  reached=$((reached + 1))
}
# Plays a move as the player types it: the key of the place a card leaves,
# then the key of the place it goes to (1-8 the Columns, a-d the Rooms).
# A key on the place that has the focus moves no focus and says no name.
move() { # FROM_TO
  local key place
  for key in ${1:0:1} ${1:1:1}; do
    case $key in
    [1-8]) place="Column $key" ;;
    [a-d]) place="Room $(($(printf '%d' "'$key") - 96))" ;;
    esac
    if [ "$place" = "$focus" ]; then
      xdotool key "$key"
      sleep 0.3
    else
      check "$key" "$place"
    fi
  done
}
reached=0

# The untouched deal: the arrow keys walk the Columns, with their cards as
# dealt, up to the Piles and Rooms and back.
check Right "Column 2" "7 of Hearts, 2 of Hearts, King of Spades, 3 of Spades, Jack of Diamonds, 6 of Diamonds, 6 of Hearts"
check Right "Column 3" "9 of Diamonds, Ace of Hearts, Queen of Clubs, King of Clubs, 4 of Clubs, 4 of Spades, 5 of Spades"
check Right "Column 4" "9 of Hearts, 4 of Hearts, 2 of Clubs, 10 of Hearts, Jack of Hearts, 7 of Clubs, Jack of Clubs"
check Right "Column 5" "8 of Diamonds, Jack of Spades, 2 of Spades, Queen of Spades, King of Diamonds, 3 of Hearts"
check Right "Column 6" "8 of Clubs, 7 of Spades, 10 of Clubs, Queen of Diamonds, Ace of Clubs, 10 of Spades"
check Right "Column 7"
check Right "Column 8"
check Up "Pile 4" "empty"
check Left "Pile 3" "empty"
check Left "Pile 2" "empty"
check Left "Pile 1" "empty"
check Left "Room 4" "empty"
check Left "Room 3" "empty"
check Left "Room 2" "empty"
check Left "Room 1" "empty"
check Down "Column 1" "$column1"
# Tab goes to the buttons on the table; Shift+Tab comes back to the place
# that had the focus.
xdotool key Tab
wait_spoken "$(lines)" "End the game and clear the table push button." || sleep 1
check shift+Tab "Column 1" "$column1"

# The first moves of the deal's winning line (tarvola --solve 12345). The
# first puts Column 6's last card, the 10 of Spades, in Room 1.
# The cards a place was last read with.
read_last() { speech | grep -A1 -xF "$1." | tail -n 1; }
expect_read() { # PLACE CARDS
  local read
  read=$(read_last "$1")
  if [ "$read" != "$2." ]; then
    echo "$1 was last read as '$read', not '$2.'"
    failures=$((failures + 1))
  fi
}
move 6a
expect_read "Room 1" "10 of Spades"
for m in 46 32 24 53 41 a4 12 5a 45 46 42 45; do move "$m"; done
# The line moved Jack of Hearts, 10 of Spades and then 9 of Hearts onto
# Column 5's Queen of Spades.
expect_read "Column 5" "8 of Diamonds, Jack of Spades, 2 of Spades, Queen of Spades, Jack of Hearts, 10 of Spades, 9 of Hearts"

echo "--- Orca said:"
speech
echo "--- $reached places reached"
[ "$failures" -eq 0 ] || fail "$failures places were not read as the focus reached them"
echo "PASS"
