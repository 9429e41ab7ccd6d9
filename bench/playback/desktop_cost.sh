#!/usr/bin/env bash
# What the tray icon and the song notifications cost: Quorin with a tray host (trayer) and notifications on
# beside Quorin with no tray host and notifications off, alternating, under a private Xvfb with openbox and
# a private session bus. A notification server (dunst) runs on that bus in both when it is installed. Each
# run measures start-up (exec to window mapped), then idle, then playing from the demo station with the
# window minimized, so that each new song pops a notification. Reports medians and the ratio with / without.
#
# Usage: bench/playback/desktop_cost.sh [BUILD_DIR] [ROUNDS] [SECONDS]   (defaults: build, 3, 30)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rounds=${2:-3}
seconds=${3:-30}
quorin=$build/src/app/quorin
for tool in Xvfb xdotool dbus-daemon openbox trayer; do command -v $tool >/dev/null || { echo "needs $tool"; exit 1; }; done

source bench/support/benchsupport.sh
work=$(mktemp -d)
xvfb=
station=
bus=
wm=
notifier=
trap 'kill $notifier $wm $bus 2>/dev/null; kill $xvfb 2>/dev/null; stop_demo_station; rm -rf "$work"' EXIT
start_xvfb
start_demo_station "$build" "$work/station.log"
export QT_QPA_PLATFORM=xcb QUORIN_API_ROOT=$station_root QUORIN_ALBUM_SITE=$station_root
openbox >/dev/null 2>&1 &
wm=$!
dbus-daemon --session --nofork --print-address=1 >"$work/bus" 2>/dev/null &
bus=$!
until [[ -s $work/bus ]]; do sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
if command -v dunst >/dev/null; then
  dunst >/dev/null 2>&1 &
  notifier=$!
else
  echo "dunst is not installed: the notifications go nowhere" >&2
fi

# start_tray_host: runs trayer and waits for its panel; sets tray (its pid).
start_tray_host() {
  trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 &
  tray=$!
  until xdotool search --name '^panel$' >/dev/null 2>&1; do sleep 0.05; done
}

# run on|off: prints "startup_ms idle_cpu idle_x playing_cpu playing_x" (ms; CPU over $seconds each).
run() {
  local config pid start end window idle playing tray=
  config=$(mktemp -d -p "$work")
  if [[ $1 == off ]]; then
    mkdir -p "$config/quorin"
    printf '[Desktop]\nSongNotifications=0\n' >"$config/quorin/quorin.ini"
  else
    start_tray_host
  fi
  start=$(date +%s%N)
  XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$work "$quorin" >/dev/null 2>&1 &
  pid=$!
  window=$(quorin_window)
  end=$(date +%s%N)
  sleep 1
  idle=$(measure "$pid")
  click "$window" 378 171 # 下一曲: the first song starts
  xdotool windowminimize "$window"
  sleep 3
  playing=$(measure "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  if [[ -n $tray ]]; then
    kill "$tray"; wait "$tray" 2>/dev/null || true
  fi
  echo "$(( (end - start) / 1000000 )) $(cut -d' ' -f1,2 <<<"$idle") $(cut -d' ' -f1,2 <<<"$playing")"
}

with=(); without=()
for ((i = 0; i < rounds; i++)); do
  with+=("$(run on)")
  without+=("$(run off)")
  echo "round $((i + 1)): tray+notifications ${with[-1]} | without ${without[-1]}" >&2
done

report() { report_side_by_side "$1" "$2" "with tray"; }
echo "median of $rounds rounds, ${seconds}s each phase"
report "start-up to shown (ms)" 1
report "idle CPU, process (ms)" 2
report "idle CPU, X server (ms)" 3
report "playing CPU, process (ms)" 4
report "playing CPU, X server (ms)" 5
