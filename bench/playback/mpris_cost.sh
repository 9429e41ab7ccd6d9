#!/usr/bin/env bash
# What the desktop's media controls cost: Quorin idle, then playing a song from the demo station, with a
# session bus (so it serves MPRIS2) beside the same run without one, alternating, under a private Xvfb.
# In the run with a bus a client does what a desktop's media applet does while its popup is open: it
# follows the player's PropertiesChanged and reads Position once a second. Reports the CPU of the process
# and of the X server in each phase, medians and the ratio with / without.
#
# Usage: bench/playback/mpris_cost.sh [BUILD_DIR] [ROUNDS] [SECONDS]   (defaults: build, 3, 30)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rounds=${2:-3}
seconds=${3:-30}
quorin=$build/src/app/quorin
for tool in Xvfb xdotool dbus-daemon dbus-monitor dbus-send; do command -v $tool >/dev/null || { echo "needs $tool (scripts/deps installs it)"; exit 1; }; done

source bench/support/benchsupport.sh
work=$(mktemp -d)
xvfb=
station=
bus=
trap 'kill $xvfb $bus 2>/dev/null; stop_demo_station; rm -rf "$work"' EXIT
start_xvfb
start_demo_station "$build" "$work/station.log"
export QT_QPA_PLATFORM=xcb QUORIN_API_ROOT=$station_root QUORIN_ALBUM_SITE=$station_root
dbus-daemon --session --nofork --print-address=1 >"$work/bus" 2>/dev/null &
bus=$!
until [[ -s $work/bus ]]; do sleep 0.05; done
address=$(head -1 "$work/bus")

# watch_player ADDRESS: a desktop's applet on the bus at ADDRESS; sets monitor and poller (their pids).
watch_player() {
  dbus-monitor --address "$1" \
    "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',path='/org/mpris/MediaPlayer2'" \
    >/dev/null 2>&1 &
  monitor=$!
  while sleep 1; do
    dbus-send --bus="$1" --print-reply --dest=org.mpris.MediaPlayer2.quorin /org/mpris/MediaPlayer2 \
      org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player string:Position >/dev/null 2>&1
  done >/dev/null 2>&1 &
  poller=$!
}

# run ADDRESS: prints "idle_cpu idle_x playing_cpu playing_x" (ms over $seconds each); an empty ADDRESS
# means no session bus at all.
run() {
  local pid window idle playing monitor poller
  env -u DBUS_SESSION_BUS_ADDRESS ${1:+DBUS_SESSION_BUS_ADDRESS=$1} XDG_RUNTIME_DIR="$work" \
    XDG_CONFIG_HOME="$(mktemp -d -p "$work")" "$quorin" >/dev/null 2>&1 &
  pid=$!
  window=$(quorin_window)
  [[ -n $1 ]] && watch_player "$1"
  sleep 1
  idle=$(measure "$pid")
  click "$window" 378 171 # 下一曲: the first song starts
  sleep 3
  playing=$(measure "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  if [[ -n $1 ]]; then
    kill "$monitor" "$poller"; wait "$monitor" "$poller" 2>/dev/null || true
  fi
  echo "$(cut -d' ' -f1,2 <<<"$idle") $(cut -d' ' -f1,2 <<<"$playing")"
}

with=(); without=()
for ((i = 0; i < rounds; i++)); do
  with+=("$(run "$address")")
  without+=("$(run "")")
  echo "round $((i + 1)): with bus ${with[-1]} | without ${without[-1]}" >&2
done

report() { report_side_by_side "$1" "$2" "with MPRIS"; }
echo "median of $rounds rounds, ${seconds}s each phase"
report "idle CPU, process (ms)" 1
report "idle CPU, X server (ms)" 2
report "playing CPU, process (ms)" 3
report "playing CPU, X server (ms)" 4
